// What the Qt backend keeps of a form: its widgets.
#pragma once

#include "platform/form.h"

#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Form::Native {
    std::unique_ptr<QWidget> window;
    QWidget* clientArea = nullptr;
    std::vector<std::pair<std::u16string, QWidget*>> controls; // in stored order
    std::vector<QWidget*> tabOrder;
    bool shownBefore = false;

    QWidget* control(std::u16string_view name) const;
};

} // namespace platform

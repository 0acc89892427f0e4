// skinctl.SkinLabel: a display-only label that restores its stored caption, font and extent.
#pragma once

#include "platform/design.h"

#include <QLabel>

namespace skinctl {

class SkinLabel : public QLabel {
public:
    explicit SkinLabel(const platform::StoredState& stored, QWidget* parent = nullptr);

    const platform::StoredFont& storedFont() const { return storedFont_; }
    const platform::Extent& extent() const { return extent_; }

    // The face used where the stored one is missing or lacks Arabic letters.
    static QString substituteFace();

private:
    platform::StoredFont storedFont_;
    platform::Extent extent_;
};

} // namespace skinctl

// The Qt backend of the form: widgets built from the design table.
#include "platform/form.h"
#include "platform/form_backend.h"

#include "platform/class_registry.h"
#include "platform/qt/control_keys.h"
#include "platform/qt/form_widgets.h"
#include "platform/qt/text_box.h"
#include "platform/stored_resources.h"

#include "imagefiles/image_files.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

bool takesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
}

// Tab and Shift+Tab follow the form's tab order. Done there rather than with
// QWidget::setTabOrder, which in Qt 6.4 misorders a chain built against the creation order.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowCloseButtonHint),
          form_(form)
    {
    }

protected:
    bool focusNextPrevChild(bool next) override { return form_.moveFocus(next); }

private:
    Form& form_;
};

// A plain top-level widget would be announced as a nameless pane; the form is a window.
QAccessibleInterface* formWindowAccessible(const QString&, QObject* object)
{
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

// The stored icon is a BMP, decoded with our own codec: Qt's image reader would first scan
// and load every image format plugin, which costs the start-up more than the rest of the icon.
QIcon storedIcon(std::u16string_view resource)
{
    const std::span<const std::uint8_t> data = storedResource(resource);
    std::string why;
    const auto bitmap = imagefiles::readBmp(data, &why);
    if (!bitmap)
        return {};
    const QImage view(bitmap->bgra.data(), bitmap->width, bitmap->height, bitmap->width * 4,
                      QImage::Format_ARGB32);
    // One copy, already in the pixmap's own format, so the pixmap takes it as it is.
    return QIcon(QPixmap::fromImage(view.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
}

std::int32_t nextHandle()
{
    static std::int32_t next = 0x00010000; // never 0, which reads as "no window"
    const std::int32_t handle = next;
    next += 4;
    return handle;
}

} // namespace

// The form's widgets: the window, the client area holding the controls at their design
// places, and one widget a control (null for objects without place).
class WidgetFormBackend final : public FormBackend {
public:
    explicit WidgetFormBackend(Form& form) : form_(form) {}

    void createWindow(const WindowDesign& design) override
    {
        static std::once_flag accessibleInstalled;
        std::call_once(accessibleInstalled, [] { QAccessible::installFactory(formWindowAccessible); });
        window_ = std::make_unique<FormWindow>(form_);
        window_->setObjectName(qt::toQString(design.name));
        window_->setWindowTitle(qt::toQString(design.caption));
        if (!design.iconResource.empty())
            window_->setWindowIcon(storedIcon(design.iconResource));
        const QSize client(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
        window_->setFixedSize(client);

        clientArea_ = new QWidget(window_.get());
        clientArea_->setObjectName(QStringLiteral("clientArea"));
        clientArea_->setGeometry(QRect(QPoint(0, 0), client));
    }

    std::shared_ptr<Dispatch> createControl(const ControlDesign& design, std::size_t) override
    {
        std::shared_ptr<Dispatch> automation;
        QWidget* widget = nullptr;
        switch (design.kind) {
        case ControlKind::TextBox:
            widget = new qt::TextBox(clientArea_);
            break;
        case ControlKind::PushButton: {
            auto* button = new QPushButton(qt::toQString(design.caption), clientArea_);
            button->setAutoDefault(false);
            const std::u16string event = design.name + u".Click";
            Form* form = &form_;
            QObject::connect(button, &QPushButton::clicked, button, [form, event] { form->raise(event); });
            widget = button;
            break;
        }
        case ControlKind::Outside: {
            OutsideControl outside = createOutside(design, storedResource(design.stored.dataResource),
                                                   clientArea_);
            widget = static_cast<QWidget*>(outside.control);
            automation = std::move(outside.automation);
            break;
        }
        }
        if (widget) {
            widget->setObjectName(qt::toQString(design.name));
            if (!design.description.empty())
                widget->setAccessibleDescription(qt::toQString(design.description));
            if (design.place)
                widget->setGeometry(twipsToPixels(design.place->left), twipsToPixels(design.place->top),
                                    twipsToPixels(design.place->width), twipsToPixels(design.place->height));
        }
        controls_.push_back(widget);
        return automation;
    }

    void controlsCreated() override { qt::installControlKeys(window_.get()); }

    void labelControl(const ControlDesign& label, std::size_t labelIndex, std::size_t target) override
    {
        QWidget* targetWidget = controls_[target];
        if (!targetWidget)
            return;
        // The name comes from the design, so it holds whatever the label paints; a buddy
        // also gives screen readers the labelled-by relation between the two.
        targetWidget->setAccessibleName(qt::toQString(label.caption));
        if (auto* qlabel = qobject_cast<QLabel*>(controls_[labelIndex]))
            qlabel->setBuddy(targetWidget);
    }

    std::int32_t handle() const override { return handle_; }

    std::u16string text(std::size_t box) const override
    {
        return qt::fromQString(static_cast<qt::TextBox*>(controls_[box])->text());
    }

    void setText(std::size_t box, std::u16string_view text) override
    {
        static_cast<qt::TextBox*>(controls_[box])->setText(qt::toQString(text));
    }

    void show() override
    {
        QWidget* window = window_.get();
        const QScreen* screen = shownBefore_ ? nullptr : QGuiApplication::primaryScreen();
        shownBefore_ = true;
        // Centred by its frame: before the first showing the frame is not known yet, so the
        // window is centred again once it is, where the platform tells it at once.
        const auto centre = [&] {
            QRect frame = window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        };
        if (screen)
            centre();
        const QSize unframed = window->frameGeometry().size();
        window->show();
        if (screen && window->frameGeometry().size() != unframed)
            centre();
        form_.focusFirst();
    }

    bool takesFocus(std::size_t control) const override
    {
        return controls_[control] && takesTabFocus(controls_[control]);
    }

    void focus(std::size_t control, FocusMove move) override
    {
        controls_[control]->setFocus(move == FocusMove::Backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }

    std::optional<std::size_t> focused() const override
    {
        const auto found = std::find(controls_.begin(), controls_.end(), QApplication::focusWidget());
        if (found == controls_.end() || !*found)
            return std::nullopt;
        return static_cast<std::size_t>(found - controls_.begin());
    }

    QWidget* window() const { return window_.get(); }
    QWidget* clientArea() const { return clientArea_; }
    QWidget* control(std::u16string_view name) const
    {
        const std::vector<ControlDesign>& designs = form_.controls();
        for (std::size_t i = 0; i < controls_.size() && i < designs.size(); ++i)
            if (designs[i].name == name)
                return controls_[i];
        return nullptr;
    }

private:
    Form& form_;
    std::unique_ptr<QWidget> window_;
    QWidget* clientArea_ = nullptr;
    std::vector<QWidget*> controls_; // in stored order
    std::int32_t handle_ = nextHandle();
    bool shownBefore_ = false;
};

std::unique_ptr<FormBackend> createFormBackend(Form& form)
{
    return std::make_unique<WidgetFormBackend>(form);
}

namespace qt {
namespace {

const WidgetFormBackend& widgets(const Form& form)
{
    return static_cast<const WidgetFormBackend&>(form.backend());
}

} // namespace

QWidget* window(const Form& form)
{
    return widgets(form).window();
}

QWidget* clientArea(const Form& form)
{
    return widgets(form).clientArea();
}

QWidget* control(const Form& form, std::u16string_view name)
{
    return widgets(form).control(name);
}

QWidget* control(const Form& form, const QString& name)
{
    return control(form, std::u16string_view(fromQString(name)));
}

} // namespace qt

} // namespace platform

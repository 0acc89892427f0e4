// The Qt backend of the form: widgets built from the design table.
#include "platform/form.h"

#include "platform/class_registry.h"
#include "platform/qt/form_native.h"
#include "platform/qt/form_widgets.h"
#include "platform/qt/text_box.h"
#include "platform/stored_resources.h"
#include "platform/window_handles.h"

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

// Tab and Shift+Tab follow the tab indices, wrapping around. Done here rather than with
// QWidget::setTabOrder, which in Qt 6.4 misorders a chain built against the creation order.
class FormWindow : public QWidget {
public:
    FormWindow()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowCloseButtonHint)
    {
    }

    std::vector<QWidget*> tabOrder; // by tab index

protected:
    bool focusNextPrevChild(bool next) override
    {
        const auto count = static_cast<std::ptrdiff_t>(tabOrder.size());
        if (count == 0)
            return false;
        const auto current = std::find(tabOrder.begin(), tabOrder.end(), QApplication::focusWidget());
        std::ptrdiff_t index = current == tabOrder.end() ? (next ? -1 : count)
                                                         : current - tabOrder.begin();
        for (std::ptrdiff_t step = 0; step < count; ++step) {
            index = ((next ? index + 1 : index - 1) + count) % count;
            QWidget* candidate = tabOrder[static_cast<std::size_t>(index)];
            if (takesTabFocus(candidate)) {
                candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }
};

// A plain top-level widget would be announced as a nameless pane; the form is a window.
QAccessibleInterface* formWindowAccessible(const QString&, QObject* object)
{
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

namespace {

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
    return QIcon(QPixmap::fromImage(view.copy()));
}

} // namespace

QWidget* Form::Native::control(std::u16string_view name) const
{
    for (const auto& [controlName, widget] : controls)
        if (controlName == name)
            return widget;
    return nullptr;
}

namespace {

std::int32_t nextHandle()
{
    static std::int32_t next = 0x00010000; // never 0, which reads as "no window"
    const std::int32_t handle = next;
    next += 4;
    return handle;
}

} // namespace

namespace {

QWidget* buildControl(Form& form, Form::Native& n, const ControlDesign& design,
                      std::shared_ptr<Dispatch>& automation)
{
    QWidget* widget = nullptr;
    switch (design.kind) {
    case ControlKind::TextBox:
        widget = new TextBox(n.clientArea);
        break;
    case ControlKind::PushButton: {
        auto* button = new QPushButton(qt::toQString(design.caption), n.clientArea);
        button->setAutoDefault(false);
        const std::u16string event = design.name + u".Click";
        QObject::connect(button, &QPushButton::clicked, button, [&form, event] { form.raise(event); });
        widget = button;
        break;
    }
    case ControlKind::Outside: {
        OutsideControl outside = createOutside(design, storedResource(design.stored.dataResource),
                                               n.clientArea);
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
    return widget;
}

void nameLabelledControls(const std::vector<ControlDesign>& controls, const Form::Native& n)
{
    for (const ControlDesign& label : controls) {
        if (label.labelFor.empty())
            continue;
        QWidget* target = n.control(label.labelFor);
        if (!target)
            continue; // the form refuses labels of controls without place
        // The name comes from the design, so it holds whatever the label paints; a buddy
        // also gives screen readers the labelled-by relation between the two.
        target->setAccessibleName(qt::toQString(label.caption));
        if (auto* qlabel = qobject_cast<QLabel*>(n.control(label.name)))
            qlabel->setBuddy(target);
    }
}

} // namespace

Form::Form(const DesignTable& design)
    : name_(design.window.name), caption_(design.window.caption), controls_(design.controls),
      native_(std::make_unique<Native>())
{
    checkLabels();
    static std::once_flag accessibleInstalled;
    std::call_once(accessibleInstalled, [] { QAccessible::installFactory(formWindowAccessible); });
    auto window = std::make_unique<FormWindow>();
    FormWindow* formWindow = window.get();
    Native& n = *native_;
    n.window = std::move(window);
    n.window->setObjectName(qt::toQString(design.window.name));
    n.window->setWindowTitle(qt::toQString(design.window.caption));
    if (!design.window.iconResource.empty())
        n.window->setWindowIcon(storedIcon(design.window.iconResource));
    const QSize client(twipsToPixels(design.window.clientWidth), twipsToPixels(design.window.clientHeight));
    n.window->setFixedSize(client);

    n.clientArea = new QWidget(n.window.get());
    n.clientArea->setObjectName(QStringLiteral("clientArea"));
    n.clientArea->setGeometry(QRect(QPoint(0, 0), client));

    for (const ControlDesign& control : controls_) {
        std::shared_ptr<Dispatch> automation;
        n.controls.emplace_back(control.name, buildControl(*this, n, control, automation));
        if (automation)
            objects_.emplace_back(control.name, std::move(automation));
    }
    nameLabelledControls(controls_, n);
    for (const ControlDesign* control : platform::tabOrder(controls_))
        if (QWidget* widget = n.control(control->name))
            formWindow->tabOrder.push_back(widget);
    n.tabOrder = formWindow->tabOrder;
    handle_ = nextHandle();
    registerWindow(handle_, this);
}

Form::~Form()
{
    unregisterWindow(handle_);
    // Widgets go before the outside objects that may still refer to them.
    native_.reset();
    objects_.clear();
}

namespace {

TextBox* textBoxOf(const Form::Native& native, const ControlDesign* design, std::u16string_view name)
{
    if (!design || design->kind != ControlKind::TextBox)
        throw RuntimeError(ErrorCode::ControlNotFound, u"No text box named " + std::u16string(name));
    return static_cast<TextBox*>(native.control(name));
}

} // namespace

std::u16string Form::text(std::u16string_view textBox) const
{
    return qt::fromQString(textBoxOf(*native_, design(textBox), textBox)->text());
}

void Form::setText(std::u16string_view textBox, std::u16string_view text)
{
    textBoxOf(*native_, design(textBox), textBox)->setText(qt::toQString(text));
}

void Form::show()
{
    Native& n = *native_;
    QWidget* window = n.window.get();
    const QScreen* screen = n.shownBefore ? nullptr : QGuiApplication::primaryScreen();
    n.shownBefore = true;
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
    for (QWidget* widget : n.tabOrder) {
        if (takesTabFocus(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

namespace qt {

QWidget* window(const Form& form)
{
    return form.native().window.get();
}

QWidget* clientArea(const Form& form)
{
    return form.native().clientArea;
}

QWidget* control(const Form& form, std::u16string_view name)
{
    return form.native().control(name);
}

QWidget* control(const Form& form, const QString& name)
{
    return control(form, std::u16string_view(fromQString(name)));
}

} // namespace qt

} // namespace platform

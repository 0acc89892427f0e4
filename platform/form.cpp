#include "platform/form.h"

#include "platform/class_registry.h"
#include "platform/control_keys.h"
#include "platform/error_report.h"
#include "platform/text_box.h"
#include "platform/window_handles.h"

#include "tools/imagefiles/image_files.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace platform {

struct Form::Entry {
    ControlDesign design;
    QWidget* widget = nullptr;
    std::shared_ptr<Dispatch> automation;
};

namespace {

int toPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// The stored bytes without a copy when the resource is stored uncompressed.
QByteArray resourceBytes(const QString& path)
{
    if (path.isEmpty())
        return {};
    QResource resource(path);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    return resource.uncompressedData();
}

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
QIcon storedIcon(const QString& resource)
{
    const QResource stored(resource);
    if (!stored.isValid())
        return {};
    const QByteArray data = stored.uncompressedData();
    std::string why;
    const auto bitmap = imagefiles::readBmp(
        std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())), &why);
    if (!bitmap)
        return QIcon(resource);
    const QImage view(bitmap->bgra.data(), bitmap->width, bitmap->height, bitmap->width * 4,
                      QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(view.copy()));
}

} // namespace

Form::Form(const DesignTable& design) : name_(design.window.name)
{
    static std::once_flag accessibleInstalled;
    std::call_once(accessibleInstalled, [] { QAccessible::installFactory(formWindowAccessible); });
    auto window = std::make_unique<FormWindow>();
    FormWindow* formWindow = window.get();
    window_ = std::move(window);
    window_->setObjectName(design.window.name);
    window_->setWindowTitle(design.window.caption);
    if (!design.window.iconResource.isEmpty())
        window_->setWindowIcon(storedIcon(design.window.iconResource));
    const QSize client(toPixels(design.window.clientWidth), toPixels(design.window.clientHeight));
    window_->setFixedSize(client);

    clientArea_ = new QWidget(window_.get());
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    clientArea_->setGeometry(QRect(QPoint(0, 0), client));

    for (const ControlDesign& control : design.controls)
        buildControl(control);
    nameLabelledControls();
    installControlKeys(window_.get());
    formWindow->tabOrder = tabOrder();
    handle_ = registerWindow(this);
}

Form::~Form()
{
    unregisterWindow(handle_);
    // Widgets go before the outside objects that may still refer to them.
    window_.reset();
    entries_.clear();
}

void Form::buildControl(const ControlDesign& design)
{
    auto entry = std::make_unique<Entry>();
    entry->design = design;
    switch (design.kind) {
    case ControlKind::TextBox:
        entry->widget = new TextBox(clientArea_);
        break;
    case ControlKind::PushButton: {
        auto* button = new QPushButton(design.caption, clientArea_);
        button->setAutoDefault(false);
        const QString event = design.name + QStringLiteral(".Click");
        QObject::connect(button, &QPushButton::clicked, button, [this, event] { raise(event); });
        entry->widget = button;
        break;
    }
    case ControlKind::Outside: {
        OutsideControl outside = createOutside(design, resourceBytes(design.stored.dataResource),
                                               clientArea_);
        entry->widget = outside.widget;
        entry->automation = std::move(outside.automation);
        break;
    }
    }
    if (entry->widget) {
        entry->widget->setObjectName(design.name);
        if (!design.description.isEmpty())
            entry->widget->setAccessibleDescription(design.description);
        if (design.place)
            entry->widget->setGeometry(toPixels(design.place->left), toPixels(design.place->top),
                                       toPixels(design.place->width),
                                       toPixels(design.place->height));
    }
    entries_.push_back(std::move(entry));
}

void Form::nameLabelledControls()
{
    for (const auto& label : entries_) {
        if (label->design.labelFor.isEmpty())
            continue;
        const Entry* target = find(label->design.labelFor);
        if (!target || !target->widget)
            throw std::invalid_argument(label->design.name.toStdString() + " captions no control "
                                        + label->design.labelFor.toStdString());
        // The name comes from the design, so it holds whatever the label paints; a buddy
        // also gives screen readers the labelled-by relation between the two.
        target->widget->setAccessibleName(label->design.caption);
        if (auto* qlabel = qobject_cast<QLabel*>(label->widget))
            qlabel->setBuddy(target->widget);
    }
}

std::vector<QWidget*> Form::tabOrder() const
{
    std::vector<const Entry*> ordered;
    for (const auto& entry : entries_)
        if (entry->widget && entry->design.tabIndex)
            ordered.push_back(entry.get());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) {
        return *a->design.tabIndex < *b->design.tabIndex;
    });
    std::vector<QWidget*> widgets;
    for (const Entry* entry : ordered)
        widgets.push_back(entry->widget);
    return widgets;
}

Form::Entry* Form::find(const QString& name) const
{
    for (const auto& entry : entries_)
        if (entry->design.name == name)
            return entry.get();
    return nullptr;
}

QWidget* Form::control(const QString& name) const
{
    const Entry* entry = find(name);
    return entry ? entry->widget : nullptr;
}

std::shared_ptr<Dispatch> Form::object(const QString& name) const
{
    const Entry* entry = find(name);
    return entry ? entry->automation : nullptr;
}

TextBox* Form::textBox(const QString& name) const
{
    const Entry* entry = find(name);
    if (!entry || entry->design.kind != ControlKind::TextBox)
        throw RuntimeError(ErrorCode::ControlNotFound,
                           QStringLiteral("No text box named %1").arg(name));
    return static_cast<TextBox*>(entry->widget);
}

QString Form::text(const QString& textBox) const
{
    return this->textBox(textBox)->text();
}

void Form::setText(const QString& textBox, const QString& text)
{
    this->textBox(textBox)->setText(text);
}

Handler* Form::handlerOf(const QString& event)
{
    const auto bound = std::find_if(handlers_.begin(), handlers_.end(),
                                    [&](const auto& pair) { return pair.first == event; });
    return bound == handlers_.end() ? nullptr : &bound->second;
}

void Form::bind(const QString& event, Handler handler)
{
    const QString owner = event.section(QLatin1Char('.'), 0, 0);
    if (owner != name_ && !find(owner))
        throw std::invalid_argument("no window or control for event " + event.toStdString());
    if (Handler* bound = handlerOf(event))
        *bound = std::move(handler);
    else
        handlers_.emplace_back(event, std::move(handler));
}

bool Form::raise(const QString& event)
{
    const Handler* bound = handlerOf(event);
    if (!bound)
        return true;
    const Handler handler = *bound; // a handler may rebind its own event
    try {
        handler(*this);
    } catch (const RuntimeError& error) {
        reportError(error, window_.get());
        return false;
    }
    return true;
}

bool Form::load()
{
    const Handler* bound = handlerOf(name_ + QStringLiteral(".Load"));
    if (!bound)
        return true;
    const Handler handler = *bound;
    try {
        handler(*this);
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(error.message()));
        reportError(error, window_.get());
        return false;
    }
    return true;
}

void Form::show()
{
    const QScreen* screen = shownBefore_ ? nullptr : QGuiApplication::primaryScreen();
    shownBefore_ = true;
    // Centred by its frame: before the first showing the frame is not known yet, so the
    // window is centred again once it is, where the platform tells it at once.
    const auto centre = [&] {
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    };
    if (screen)
        centre();
    const QSize unframed = window_->frameGeometry().size();
    window_->show();
    if (screen && window_->frameGeometry().size() != unframed)
        centre();
    for (QWidget* widget : tabOrder()) {
        if (takesTabFocus(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

} // namespace platform

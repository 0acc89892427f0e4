#include "skinctl/qt/skinned_window.h"

#include "platform/form.h"
#include "platform/qt/form_widgets.h"
#include "platform/qt/text_box.h"
#include "skinctl/qt/move_on_next_press.h"
#include "skinctl/skin_face.h"
#include "skinctl/qt/push_button_look.h"
#include "skinctl/qt/skin_label.h"
#include "skinctl/qt/text_box_look.h"
#include "skinctl/qt/title_bar_button.h"
#include "skinctl/qt/window_menu.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace skinctl {

SkinnedWindow::SkinnedWindow(platform::Form& form, SkinModel model)
    : QObject(platform::qt::window(form)), model_(std::move(model)), prepared_(model_),
      frame_(std::make_unique<draw::WindowFrame>(prepared_, *draw::windowElement(model_))),
      window_(platform::qt::window(form))
{
    setObjectName(QStringLiteral("skin"));
    // Frameless before the native window exists, so no frame of the window manager's
    // ever shows; were it shown already, changing the flags would hide it.
    const bool wasVisible = window_->isVisible();
    // Without CustomizeWindowHint, which Qt would take as asking for a frame after all.
    window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const QMargins margins = frame_->margins();
    QWidget* clientArea = platform::qt::clientArea(form);
    window_->setFixedSize(clientArea->size().grownBy(margins));
    clientArea->move(margins.left(), margins.top());
    // The frame image covers every pixel, so nothing needs erasing first.
    window_->setAttribute(Qt::WA_OpaquePaintEvent);
    window_->installEventFilter(this);

    captionFont_ = window_->font();
    captionFont_.setBold(true);

    menu_ = new WindowMenu(window_, [this] { startMove(false, QCursor::pos()); });
    for (const draw::Decoration& button : frame_->titleButtons(window_->size()))
        titleButtons_.push_back(new TitleBarButton(button.type, button.place, *this));

    moveOnNextPress_ = new MoveOnNextPress(window_);

    // Alt+F4 and Alt+Space as the window manager would give them to a framed window.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window_);
    connect(close, &QShortcut::activated, window_, &QWidget::close);
    auto* openMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window_);
    connect(openMenu, &QShortcut::activated, this, &SkinnedWindow::openWindowMenuByKeyboard);

    dressControls(clientArea);
    if (wasVisible)
        window_->show();
}

SkinnedWindow::~SkinnedWindow() = default;

SkinnedWindow* SkinnedWindow::of(const QWidget* window)
{
    return window ? window->findChild<SkinnedWindow*>(QStringLiteral("skin"),
                                                      Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void SkinnedWindow::dressControls(QWidget* clientArea)
{
    auto* look = new PushButtonLook(prepared_, this);
    pushButtonLook_ = look;
    for (QPushButton* button : clientArea->findChildren<QPushButton*>())
        look->watch(button);
    const QList<SkinLabel*> labels = clientArea->findChildren<SkinLabel*>();
    for (SkinLabel* label : labels)
        label->wear(prepared_);
    SkinLabel::chooseSubstituteFace({labels.begin(), labels.end()});
    auto* textBoxLook = new TextBoxLook(model_, this);
    for (platform::TextBox* box : clientArea->findChildren<platform::TextBox*>())
        textBoxLook->dress(box);
}

draw::FrameState SkinnedWindow::frameState() const
{
    draw::FrameState state;
    state.active = window_->isActiveWindow();
    for (const TitleBarButton* button : titleButtons_) {
        if (button->isDown())
            state.pressed = button->type();
        if (button->hovered() && button->isEnabled())
            state.hovered = button->type();
    }
    return state;
}

void SkinnedWindow::titleButtonChanged(const TitleBarButton& button)
{
    window_->update(button.geometry());
}

void SkinnedWindow::paint()
{
    QPainter painter(window_);
    painter.setLayoutDirection(window_->layoutDirection());
    frame_->paintWindow(painter, window_->size(), window_->windowTitle(), captionFont_,
                        frameState());
}

void SkinnedWindow::openWindowMenuByKeyboard()
{
    QPoint place = window_->mapToGlobal(QPoint(frame_->margins().left(), frame_->margins().top()));
    for (const TitleBarButton* button : titleButtons_)
        if (button->type() == titleButton::windowMenu)
            place = button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1));
    menu_->popup(place);
    // Opened from the keyboard, the first item that can be chosen is highlighted at once,
    // so that Enter and the arrows act from there.
    for (QAction* action : menu_->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menu_->setActiveAction(action);
            break;
        }
    }
}

void SkinnedWindow::startMove(bool fromPress, QPoint pointer)
{
    // A compositor that places windows itself moves one only while a button is held.
    if (!fromPress && compositorPlacesWindows()) {
        moveOnNextPress_->arm();
        return;
    }
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove())
        return;
    manualMoveOffset_ = pointer - window_->pos();
    manualMoveUntilClick_ = !fromPress;
    if (manualMoveUntilClick_) {
        window_->setMouseTracking(true);
        window_->grabMouse();
    }
}

bool SkinnedWindow::handleMouse(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (manualMoveUntilClick_)
            return true; // the click that ends a move from the menu
        if (mouse->button() == Qt::LeftButton && mouse->position().y() < frame_->margins().top()) {
            startMove(true, mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (!manualMoveOffset_)
            return false;
        window_->move(mouse->globalPosition().toPoint() - *manualMoveOffset_);
        return true;
    case QEvent::MouseButtonRelease:
        if (!manualMoveOffset_)
            return false;
        manualMoveOffset_.reset();
        if (manualMoveUntilClick_) {
            manualMoveUntilClick_ = false;
            window_->releaseMouse();
            window_->setMouseTracking(false);
        }
        return true;
    default:
        return false;
    }
}

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        window_->update();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return handleMouse(event);
    default:
        return false;
    }
}

bool wearsSkin(const platform::Form& form)
{
    return SkinnedWindow::of(platform::qt::window(form)) != nullptr;
}

bool dress(platform::Form& form, SkinModel model)
{
    if (!draw::windowElement(model))
        return false;
    new SkinnedWindow(form, std::move(model)); // owned by the window it dresses
    return true;
}

} // namespace skinctl

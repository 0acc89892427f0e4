#include "skinctl/qt/skinned_window.h"

#include "skinctl/qt/caption_font.h"

#include "platform/form.h"
#include "platform/qt/form_widgets.h"
#include "platform/qt/text_box.h"
#include "skinctl/qt/move_on_next_press.h"
#include "skinctl/skin_face.h"
#include "skinctl/qt/push_button_look.h"
#include "skinctl/qt/skin_label.h"
#include "skinctl/qt/text_box_look.h"
#include "skinctl/qt/title_bar_button.h"
#include "skinctl/qt/title_font.h"
#include "skinctl/qt/window_menu.h"
#include "skinctl/core/placement.h"
#include "skinctl/qt/draw/buffer_image.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace skinctl::qt {

namespace {

compose::Point layoutPoint(QPoint p)
{
    return {p.x(), p.y()};
}

QPoint qtPoint(compose::Point p)
{
    return QPoint(p.x, p.y);
}

compose::PointerButton pointerButton(Qt::MouseButton button)
{
    return button == Qt::RightButton ? compose::PointerButton::Right : compose::PointerButton::Left;
}

} // namespace

SkinnedWindow::SkinnedWindow(platform::Form& form, SkinModel model)
    : QObject(platform::qt::window(form)), model_(std::move(model)), prepared_(model_), buttonFaces_(prepared_),
      frame_(prepared_, *compose::windowElement(model_)), frameBlend_(blendOf(*compose::windowElement(model_))),
      window_(platform::qt::window(form))
{
    setObjectName(QStringLiteral("skin"));
    // Frameless before the native window exists, so no frame of the window manager's
    // ever shows; were it shown already, changing the flags would hide it.
    const bool wasVisible = window_->isVisible();
    // Without CustomizeWindowHint, which Qt would take as asking for a frame after all.
    window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const QMargins margins = draw::toQMargins(frame_.margins());
    QWidget* clientArea = platform::qt::clientArea(form);
    window_->setFixedSize(clientArea->size().grownBy(margins));
    clientArea->move(margins.left(), margins.top());
    // The frame image covers every pixel, so nothing needs erasing first.
    window_->setAttribute(Qt::WA_OpaquePaintEvent);
    window_->setMouseTracking(true); // the title-bar buttons light up under the pointer
    window_->installEventFilter(this);

    // The boxes' and the menu's text unhinted too, like the captions (captionLook): one look
    // in the whole window, and the buttons' captions in the very face the boxes already use.
    window_->setFont(captionLook(window_->font()));
    captionFont_ = titleFont(window_->font());

    const QSize size = window_->size();
    titleBar_ = std::make_unique<compose::TitleBar>(frame_, Size{size.width(), size.height()},
                                                    QApplication::doubleClickInterval());
    menu_ = new WindowMenu(window_, prepared_, *compose::windowElement(model_),
                           [this](compose::MenuCommand command) { runMenuCommand(command); });
    menu_->onPressOutside([this](QPoint global, std::int64_t timeMs) { pressOutsideMenu(global, timeMs); });
    for (const compose::TitleButtonInfo& button : titleBar_->buttons()) {
        auto* b = new TitleBarButton(button.type, draw::toQRect(button.place), *this);
        b->installEventFilter(this); // its pointer goes to the title bar
        titleButtons_.push_back(b);
    }

    moveOnNextPress_ = new MoveOnNextPress(window_);

    // Alt+F4 and Alt+Space as the window manager would give them to a framed window.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window_);
    connect(close, &QShortcut::activated, this, [this] { carryOut(titleBar_->key(compose::TitleKey::AltF4)); });
    auto* openMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window_);
    connect(openMenu, &QShortcut::activated, this, &SkinnedWindow::openWindowMenuByKeyboard);

    dressControls(clientArea);
    if (wasVisible)
        window_->show();
}

SkinnedWindow::~SkinnedWindow()
{
    if (move_)
        endMove(compose::WindowMove::Outcome::Done);
}

SkinnedWindow* SkinnedWindow::of(const QWidget* window)
{
    return window ? window->findChild<SkinnedWindow*>(QStringLiteral("skin"),
                                                      Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void SkinnedWindow::dressControls(QWidget* clientArea)
{
    clientArea_ = clientArea;
    auto* look = new PushButtonLook(prepared_, buttonFaces_, this);
    pushButtonLook_ = look;
    for (QPushButton* button : clientArea->findChildren<QPushButton*>())
        look->watch(button);
    const QList<SkinLabel*> labels = clientArea->findChildren<SkinLabel*>();
    for (SkinLabel* label : labels)
        label->wear(prepared_);
    SkinLabel::chooseSubstituteFace({labels.begin(), labels.end()});
    auto* textBoxLook = new TextBoxLook(model_, this);
    for (platform::qt::TextBox* box : clientArea->findChildren<platform::qt::TextBox*>())
        textBoxLook->dress(box);
}

compose::FrameState SkinnedWindow::frameState() const
{
    return titleBar_->state(window_->isActiveWindow());
}

void SkinnedWindow::paint()
{
    QPainter painter(window_);
    painter.setLayoutDirection(window_->layoutDirection());
    draw::paintWindow(painter, frame_, frameBlend_, windowImage_, window_->size(), window_->windowTitle(), captionFont_,
                      frameState());
}

void SkinnedWindow::prepareFirstPaint()
{
    // Sent before the native window maps: the frame is composed with its caption and every
    // caption fitted now, so the paint that follows the map only copies and draws text.
    // Painted on a one-pixel image at the window's ratio, as the paint would be, so the
    // frame keeps exactly what that paint asks for.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDevicePixelRatio(window_->devicePixelRatioF());
    {
        QPainter painter(&probe);
        painter.setLayoutDirection(window_->layoutDirection());
        draw::paintWindow(painter, frame_, frameBlend_, windowImage_, window_->size(), window_->windowTitle(),
                          captionFont_, frameState());
    }
    for (SkinLabel* label : clientArea_->findChildren<SkinLabel*>())
        label->shownFont();
    for (QPushButton* button : clientArea_->findChildren<QPushButton*>())
        pushButtonLook_->captionFont(*button);
}

void SkinnedWindow::openWindowMenuByKeyboard()
{
    carryOut(titleBar_->key(compose::TitleKey::AltSpace));
}

void SkinnedWindow::clickTitleButton(std::int32_t type)
{
    carryOut(titleBar_->click(type));
    window_->update(0, 0, window_->width(), frame_.margins().top);
}

void SkinnedWindow::carryOut(const compose::TitleAction& action)
{
    switch (action.kind) {
    case compose::TitleAction::None:
        break;
    case compose::TitleAction::Close:
        window_->close();
        break;
    case compose::TitleAction::Minimize:
        window_->showMinimized();
        break;
    case compose::TitleAction::OpenMenu:
        menu_->popup(window_->mapToGlobal(qtPoint(action.at)), {window_->isMinimized()}, action.byKeyboard);
        // The pointer is the menu's now: the orb lit under it would stay lit behind it.
        titleBar_->leave();
        window_->update(0, 0, window_->width(), frame_.margins().top);
        break;
    case compose::TitleAction::StartDrag:
        startDrag(window_->mapToGlobal(qtPoint(action.at)));
        break;
    }
}

void SkinnedWindow::pressOutsideMenu(QPoint global, std::int64_t timeMs)
{
    // Only the orb's press is passed on, so that a second press there closes the window
    // as a double-click; elsewhere the press only closes the menu, as menus do.
    const compose::Point p = layoutPoint(window_->mapFromGlobal(global));
    if (titleBar_->buttonAt(p) != std::int32_t(compose::TitleButton::WindowMenu))
        return;
    lastPassedOnPress_ = timeMs;
    carryOut(titleBar_->press(p, compose::PointerButton::Left, timeMs));
}

void SkinnedWindow::runMenuCommand(compose::MenuCommand command)
{
    switch (command) {
    case compose::MenuCommand::Restore:
        window_->showNormal();
        break;
    case compose::MenuCommand::Move:
        startMove();
        break;
    case compose::MenuCommand::Minimize:
        window_->showMinimized();
        break;
    case compose::MenuCommand::Close:
        window_->close();
        break;
    }
}

void SkinnedWindow::startDrag(QPoint pointer)
{
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove())
        return;
    // No move of the window system's (offscreen, say): the window follows the pointer here.
    move_.emplace(layoutPoint(window_->pos()), layoutPoint(pointer));
    moveUntilClick_ = false;
}

void SkinnedWindow::startMove()
{
    // A compositor that places windows itself moves one only while a button is held.
    if (compositorPlacesWindows()) {
        moveOnNextPress_->arm();
        return;
    }
    move_.emplace(layoutPoint(window_->pos()), layoutPoint(QCursor::pos()));
    moveUntilClick_ = true;
    // Watched at the application, as the keys go to the focused control and the pointer
    // may be over any of them.
    qApp->installEventFilter(this);
    window_->grabMouse();
    window_->grabKeyboard();
    QGuiApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
}

void SkinnedWindow::endMove(compose::WindowMove::Outcome outcome)
{
    if (!move_)
        return;
    if (outcome == compose::WindowMove::Outcome::Undone)
        window_->move(qtPoint(move_->start()));
    move_.reset();
    if (moveUntilClick_) {
        moveUntilClick_ = false;
        qApp->removeEventFilter(this);
        window_->releaseKeyboard();
        window_->releaseMouse();
        QGuiApplication::restoreOverrideCursor();
    }
}

bool SkinnedWindow::handleMove(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!moveUntilClick_)
            return false;
        compose::MoveKey key;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left: key = compose::MoveKey::Left; break;
        case Qt::Key_Right: key = compose::MoveKey::Right; break;
        case Qt::Key_Up: key = compose::MoveKey::Up; break;
        case Qt::Key_Down: key = compose::MoveKey::Down; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = compose::MoveKey::Enter; break;
        case Qt::Key_Escape: key = compose::MoveKey::Escape; break;
        default: return true; // no other key reaches the window while it moves
        }
        const compose::WindowMove::Outcome outcome = move_->key(key);
        if (outcome == compose::WindowMove::Outcome::Moving)
            window_->move(qtPoint(move_->place()));
        else
            endMove(outcome);
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return moveUntilClick_;
    case QEvent::MouseMove:
        move_->pointer(layoutPoint(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        window_->move(qtPoint(move_->place()));
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (moveUntilClick_)
            endMove(move_->click());
        return true;
    case QEvent::MouseButtonRelease:
        if (!moveUntilClick_)
            endMove(compose::WindowMove::Outcome::Done);
        return true;
    default:
        return false;
    }
}

bool SkinnedWindow::handleMouse(QObject* watched, QEvent* event)
{
    // Events of the title-bar buttons too, in the window's own pixels.
    const auto* widget = static_cast<QWidget*>(watched);
    const auto windowPoint = [&](QPointF local) { return layoutPoint(widget->mapTo(window_, local.toPoint())); };
    compose::TitleAction action;
    const compose::FrameState before = frameState();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (lastPassedOnPress_ == std::int64_t(mouse->timestamp()))
            return true; // the press the menu passed on, handed to us again by the toolkit
        action = titleBar_->press(windowPoint(mouse->position()), pointerButton(mouse->button()),
                                  std::int64_t(mouse->timestamp()));
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        action = titleBar_->doubleClick(windowPoint(mouse->position()), pointerButton(mouse->button()),
                                        std::int64_t(mouse->timestamp()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        action = titleBar_->release(windowPoint(mouse->position()), pointerButton(mouse->button()));
        break;
    }
    case QEvent::MouseMove:
        action = titleBar_->move(windowPoint(static_cast<QMouseEvent*>(event)->position()));
        break;
    case QEvent::Enter:
        action = titleBar_->move(windowPoint(static_cast<QEnterEvent*>(event)->position()));
        break;
    case QEvent::Leave:
        action = titleBar_->leave();
        break;
    default:
        return false;
    }
    // The title bar repainted only when its look changed.
    if (frameState() != before)
        window_->update(0, 0, window_->width(), frame_.margins().top);
    carryOut(action);
    // Below the title bar the window's own pointer is the controls' business.
    return watched != window_ || event->type() == QEvent::MouseButtonDblClick
           || action.kind != compose::TitleAction::None;
}

void SkinnedWindow::placeOnScreen()
{
    // Centred on the work area, and never with the title bar off it (a screen smaller than
    // the window, at a large scale).
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QRect frame = window_->frameGeometry();
    const Rect place = centredOnWorkArea({frame.width(), frame.height()}, draw::toRect(screen->availableGeometry()));
    window_->move(window_->pos() + QPoint(place.left, place.top) - frame.topLeft());
}

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (move_ && handleMove(event))
        return true;
    if (watched != window_) {
        if (std::find(titleButtons_.begin(), titleButtons_.end(), watched) != titleButtons_.end())
            return handleMouse(watched, event);
        return false;
    }
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        return true;
    case QEvent::Show:
        if (!placed_) {
            placed_ = true;
            placeOnScreen();
            prepareFirstPaint();
        }
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        window_->update();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Enter:
    case QEvent::Leave:
        return handleMouse(watched, event);
    default:
        return false;
    }
}

} // namespace skinctl::qt

namespace skinctl {

bool wearsSkin(const platform::Form& form)
{
    return qt::SkinnedWindow::of(platform::qt::window(form)) != nullptr;
}

bool dress(platform::Form& form, SkinModel model)
{
    if (!compose::windowElement(model))
        return false;
    new qt::SkinnedWindow(form, std::move(model)); // owned by the window it dresses
    return true;
}

} // namespace skinctl

/*
 * Turns a form's window into a frameless one that paints its own frame. The constructor sizes the
 * window around the client area, creates the title buttons and menu and dresses the controls;
 * after that the object works through an event filter on the window. Paint events go to paint(),
 * which draws the frame from the state gathered by frameState(), and mouse events go to
 * handleMouse(), which starts, follows and ends moves. manualMoveOffset_ is set only while this
 * code moves the window itself, not while the window system does.
 */
#include "skinctl/skinned_window.h"

#include "platform/form.h"
#include "platform/text_box.h"
#include "skinctl/push_button_look.h"
#include "skinctl/skin_label.h"
#include "skinctl/title_bar_button.h"
#include "skinctl/window_menu.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace skinctl {
namespace {

// The text colour of the skin's labels and frame, for the text boxes' text and border.
const QColor navy(0, 0, 80);

// Text boxes as white fields with a thin navy border, which the window draws around them.
void dressTextBox(platform::TextBox* box)
{
    box->setFrame(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, navy);
    box->setPalette(palette);
}

} // namespace

// The frame looks up its window element in model_, so the model has to be moved in first. The
// lookup is dereferenced directly: a model without that element must be turned away before this
// point.
SkinnedWindow::SkinnedWindow(platform::Form& form, SkinModel model)
    : QObject(form.window()), model_(std::move(model)), prepared_(model_),
      frame_(std::make_unique<draw::WindowFrame>(prepared_, *draw::windowElement(model_))),
      window_(form.window())
{
    // of() finds the skin by this name among the window's direct children, so the two strings must
    // match.
    setObjectName(QStringLiteral("skin"));
    // Frameless before the native window exists, so no frame of the window manager's
    // ever shows; were it shown already, changing the flags would hide it.
    const bool wasVisible = window_->isVisible();
    // Without CustomizeWindowHint, which Qt would take as asking for a frame after all.
    window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The window grows by the margins and the client area shifts inside them: a 300 by 200 client
    // with margins of 4, and 30 at the top, gives a 308 by 234 window with the client at (4, 30).
    // This comes before the title buttons, whose places are computed from the final window size.
    const QMargins margins = frame_->margins();
    QWidget* clientArea = form.clientArea();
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

    // Alt+F4 as the window manager would give it to a framed window.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window_);
    connect(close, &QShortcut::activated, window_, &QWidget::close);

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

// The controls are searched for once, so one added to the client area later stays undressed. The
// look and the labels are handed prepared_ itself, which must stay in place while they paint.
void SkinnedWindow::dressControls(QWidget* clientArea)
{
    auto* look = new PushButtonLook(prepared_, this);
    pushButtonLook_ = look;
    for (QPushButton* button : clientArea->findChildren<QPushButton*>())
        look->watch(button);
    for (SkinLabel* label : clientArea->findChildren<SkinLabel*>())
        label->wear(prepared_);
    for (platform::TextBox* box : clientArea->findChildren<platform::TextBox*>())
        dressTextBox(box);
}

draw::FrameState SkinnedWindow::frameState() const
{
    draw::FrameState state;
    state.active = window_->isActiveWindow();
    for (const TitleBarButton* button : titleButtons_) {
        if (button->isDown())
            state.pressed = button->type();
        // A disabled button is not reported as hovered, so it does not light up under the pointer.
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
    // The text boxes' borders, just outside each box.
    painter.setPen(navy);
    painter.setBrush(Qt::NoBrush);
    for (const platform::TextBox* box : window_->findChildren<platform::TextBox*>()) {
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and
        // height. A 100 by 20 box at (10, 10) gives a 101 by 21 rectangle at (9, 9), whose lines
        // fall on columns 9 and 110 and rows 9 and 30, just clear of the box.
        const QRect place(box->mapTo(window_, QPoint(0, 0)), box->size());
        painter.drawRect(place.adjusted(-1, -1, 0, 0));
    }
}

void SkinnedWindow::startMove(bool fromPress, QPoint pointer)
{
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove())
        return;
    // Reached when there is no native window or the system declines the move. The offset keeps the
    // same point of the window under the pointer: with the pointer at (500, 400) and the window at
    // (420, 380) it is (80, 20), so a pointer at (510, 400) puts the window at (430, 380).
    manualMoveOffset_ = pointer - window_->pos();
    manualMoveUntilClick_ = !fromPress;
    // A move from the menu has no button held down, so without tracking and a grab the window
    // would get no moves once the pointer left it.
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
        // Tested before the title-bar check, or a click there would start a new drag. The press is
        // only swallowed; its release ends the move.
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
        // Global coordinates are needed because the window's own origin shifts with each move.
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
        // Returning true keeps the window's own paint handler from running and drawing over the
        // frame.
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

} // namespace skinctl

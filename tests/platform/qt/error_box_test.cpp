#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/qt/form_widgets.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The real report: a modal box that blocks until its one button is pressed.
TEST(ErrorBox, IsAModalRightToLeftWarningWithOneButton)
{
    platform::DesignTable design;
    design.window.name = u"Owner";
    design.window.caption = u"الحاسبة الزهلوفية";
    design.window.clientWidth = design.window.clientHeight = 3000;
    platform::Form owner(design);
    owner.show();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("الحاسبة الزهلوفية"));
        EXPECT_EQ(box->text(), QStringLiteral("لا يمكن القسمة على صفر."));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        EXPECT_TRUE(box->isModal());
        ASSERT_EQ(box->buttons().size(), 1);
        // Wide enough for the whole title, in bold and centred, clear of three title-bar
        // buttons on one side: the title bar the window system adds cuts it otherwise.
        QFont bold = box->font();
        bold.setBold(true);
        const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(box->width(),
                  QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 2 * 3 * titleBar);
        QAbstractButton* ok = box->buttons().front();
        EXPECT_EQ(ok->text(), QStringLiteral("موافق"));
        ok->click();
    });
    platform::reportError(platform::RuntimeError(platform::ErrorCode::DivisionByZero,
                                                 u"لا يمكن القسمة على صفر."),
                          &owner);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace

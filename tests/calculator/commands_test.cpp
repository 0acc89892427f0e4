/*
 * Drives the calculator window through its Qt widgets and checks what the commands leave behind.
 * The tests set the text boxes, then click buttons or send key events, and compare the boxes with
 * the expected text. Error reports and requests to end the program arrive in the fixture's
 * reported and ended lists, so a test can check that nothing was reported as well as that
 * something was. The keyboard tests depend on the focus, which the fixture makes possible by
 * waiting for an active window.
 */
#include "command_cases.h"
#include "form1_fixture.h"

#include <QApplication>

namespace {

TEST_F(Form1Test, OperationsWriteTheResultOrReportAndLeaveTheResultAlone)
{
    using calculator::testing::commandCases;
    for (const auto& c : commandCases) {
        const QString first = QString::fromUtf16(c.first);
        const QString second = QString::fromUtf16(c.second);
        const QString command = QString::fromUtf16(c.command);
        SCOPED_TRACE(testing::Message() << first.toStdString() << " " << command.toStdString() << " "
                                        << second.toStdString());
        box("Text1")->setText(first);
        box("Text2")->setText(second);
        // A marker no calculation could produce: if it is still there afterwards, the command left
        // the result box alone.
        box("Text3")->setText(QStringLiteral("old"));
        // The list gathers reports across clicks, so without this a case would also see those of
        // the cases before it.
        reported.clear();
        button(command.toLatin1().constData())->click();
        EXPECT_EQ(box("Text1")->text(), first);
        EXPECT_EQ(box("Text2")->text(), second);
        EXPECT_EQ(box("Text3")->text(), QString::fromUtf16(c.result));
        // Exactly one report for a failing case and none for a good one; a duplicate would fail
        // the comparison too.
        const std::vector<QString> expected =
            c.error ? std::vector<QString>{QString::fromUtf16(c.error)} : std::vector<QString>{};
        EXPECT_EQ(reported, expected);
        EXPECT_TRUE(ended.empty());
    }
}

TEST_F(Form1Test, AfterAnErrorTheNextOperationUsesTheSameNumbersAgain)
{
    box("Text1")->setText(QStringLiteral("12"));
    box("Text2")->setText(QStringLiteral("0"));
    // 12 / 0 is reported. The next two clicks then give 12 + 0 = 12 and 12 * 0 = 0 from the
    // untouched boxes, so the count of reports stays at one.
    button("Command4")->click();
    button("Command1")->click();
    EXPECT_EQ(box("Text3")->text(), "12");
    button("Command3")->click();
    EXPECT_EQ(box("Text3")->text(), "0");
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(Form1Test, ClearEmptiesTheThreeBoxesInOrderWithoutMovingTheFocus)
{
    box("Text1")->setText(QStringLiteral("1"));
    box("Text2")->setText(QStringLiteral("2"));
    box("Text3")->setText(QStringLiteral("typed"));
    box("Text2")->setFocus();
    std::vector<const char*> order;
    // Connected after the boxes are filled, so that only the changes made by the clear command are
    // recorded.
    for (const char* name : {"Text1", "Text2", "Text3"})
        QObject::connect(box(name), &platform::qt::TextBox::textChanged, box(name),
                         [&order, name] { order.push_back(name); });
    button("Command5")->click();
    EXPECT_EQ(order, (std::vector<const char*>{"Text1", "Text2", "Text3"}));
    for (const char* name : {"Text1", "Text2", "Text3"})
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    EXPECT_EQ(QApplication::focusWidget(), box("Text2"));
    button("Command5")->click(); // already empty
    EXPECT_TRUE(box("Text1")->text().isEmpty());
    EXPECT_TRUE(reported.empty());
}

TEST_F(Form1Test, ExitEndsTheProgramWithStatusZeroAndTouchesNothing)
{
    box("Text1")->setText(QStringLiteral("1"));
    button("Command6")->click();
    // The fixture's recorder takes the place of the real ending, so the click returns and the form
    // can still be read.
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_EQ(box("Text1")->text(), "1");
    EXPECT_TRUE(reported.empty());
}

TEST_F(Form1Test, EnterOrEscapeInATextBoxRunsNoCommand)
{
    box("Text1")->setText(QStringLiteral("12"));
    box("Text2")->setText(QStringLiteral("3"));
    // With 12 and 3 in place, an arithmetic command would replace this text and the clear command
    // would empty it, so either would show.
    box("Text3")->setText(QStringLiteral("typed"));
    for (const char* name : {"Text1", "Text2", "Text3"}) {
        box(name)->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(box(name), key);
    }
    EXPECT_EQ(box("Text3")->text(), "typed");
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(reported.empty());
    // Escape must not dismiss the window as it would a dialog.
    EXPECT_TRUE(platform::qt::window(*form)->isVisible());
}

TEST_F(Form1Test, SpaceOrEnterOnAFocusedButtonRunsItsCommandOnce)
{
    box("Text1")->setText(QStringLiteral("12"));
    box("Text2")->setText(QStringLiteral("3"));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        // Empties the last round's 9, so the result checked below has to come from this key.
        box("Text3")->clear();
        button("Command2")->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button("Command2"));
        int runs = 0;
        const auto counted = QObject::connect(button("Command2"), &QPushButton::clicked,
                                              [&runs] { ++runs; });
        QTest::keyClick(button("Command2"), key, modifiers);
        // The lambda refers to this round's runs, which ends with the loop body; left connected,
        // it would write to a dead variable in the next round.
        QObject::disconnect(counted);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(box("Text3")->text(), "9");
    }
    EXPECT_TRUE(reported.empty());
}

// Whatever the layout puts on the keypad's decimal key (a comma with a German layout and
// Num Lock, an Arabic separator with an Arabic one), the boxes get the point the
// conversion reads; the main keyboard's comma is typed as it is and still rejected.
TEST_F(Form1Test, TheKeypadsDecimalKeyTypesAPointInEveryBox)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char16_t* text;
    };
    const Key keypadComma{Qt::Key_Comma, Qt::KeypadModifier, u","};
    const Key keypadPeriod{Qt::Key_Period, Qt::KeypadModifier, u"."};
    // No Qt key code stands for this separator, so only the keypad modifier and the text identify
    // the key.
    const Key keypadArabic{Qt::Key_unknown, Qt::KeypadModifier, u"\u066B"};
    const Key mainComma{Qt::Key_Comma, Qt::NoModifier, u","};
    // Types 1, the decimal key and 5 into an emptied box and returns what it then holds. The
    // middle event is built by hand so that its text is exactly the one given, and sendEvent
    // handles it before returning, so the 5 follows it.
    const auto type = [](platform::qt::TextBox* box, const Key& decimal) {
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_1, Qt::KeypadModifier);
        QKeyEvent press(QEvent::KeyPress, decimal.key, decimal.modifiers,
                        QString::fromUtf16(decimal.text));
        QApplication::sendEvent(box, &press);
        QTest::keyClick(box, Qt::Key_5, Qt::KeypadModifier);
        return box->text();
    };
    for (const char* name : {"Text1", "Text2", "Text3"})
        for (const Key& decimal : {keypadComma, keypadPeriod, keypadArabic})
            EXPECT_EQ(type(box(name), decimal), "1.5") << name << " " << decimal.key;

    // Goes on from the typing to the conversion: 1.5 + 1.5 = 3.
    type(box("Text1"), keypadComma);
    type(box("Text2"), keypadComma);
    button("Command1")->click();
    EXPECT_EQ(box("Text3")->text(), "3");
    EXPECT_TRUE(reported.empty());

    EXPECT_EQ(type(box("Text2"), mainComma), "1,5");
    // Text1 still holds 1.5, so the report can only concern the second number.
    button("Command1")->click();
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("العدد الثاني غير صالح.")});
}

} // namespace

// What a screen reader is told of the calculator window: names, roles, and a command run
// through the accessibility interfaces alone.
#include "form1_fixture.h"

#include <QAccessible>

namespace {

// Qt keeps ownership of the interface, so callers must not delete it. The result is null when Qt
// has no interface for the object, which is why the first test asserts on it before use.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(Form1Test, EveryControlHasItsNameAndRole)
{
    const auto design = calculator::form1Design();
    // Looks a caption up in the design, so the two labels that use it are compared with whatever
    // the design says. An unknown name gives an empty string, which the check for non-empty names
    // below turns into a failure.
    const auto captionOf = [&](const char* name) {
        for (const auto& control : design.controls)
            if (platform::qt::toQString(control.name) == QLatin1String(name))
                return platform::qt::toQString(control.caption);
        return QString();
    };
    // A text box has no caption of its own to be announced, so its expected name is the text of
    // the label that describes it: Text1 shares its name with SkinLabel2, Text2 with SkinLabel3
    // and Text3 with SkinLabel4.
    const struct {
        const char* name;
        QAccessible::Role role;
        QString accessibleName;
    } controls[] = {
        {"Command1", QAccessible::Button, QStringLiteral("جمع")},
        {"Command2", QAccessible::Button, QStringLiteral("طرح")},
        {"Command3", QAccessible::Button, QStringLiteral("ضرب")},
        {"Command4", QAccessible::Button, QStringLiteral("قسمة")},
        {"Command5", QAccessible::Button, QStringLiteral("مسح")},
        {"Command6", QAccessible::Button, QStringLiteral("خروج")},
        {"Text1", QAccessible::EditableText, QStringLiteral("العدد الأول")},
        {"Text2", QAccessible::EditableText, QStringLiteral("العدد الثاني")},
        {"Text3", QAccessible::EditableText, QStringLiteral("النتيجة")},
        {"SkinLabel1", QAccessible::StaticText, QStringLiteral("بسم الله الرحمن الرحيم")},
        {"SkinLabel2", QAccessible::StaticText, QStringLiteral("العدد الأول")},
        {"SkinLabel3", QAccessible::StaticText, QStringLiteral("العدد الثاني")},
        {"SkinLabel4", QAccessible::StaticText, QStringLiteral("النتيجة")},
        {"SkinLabel5", QAccessible::StaticText, captionOf("SkinLabel5")},
        {"SkinLabel6", QAccessible::StaticText, captionOf("SkinLabel6")},
    };
    for (const auto& c : controls) {
        QAccessibleInterface* control = accessible(platform::qt::control(*form, QString::fromLatin1(c.name)));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->role(), c.role) << c.name;
        EXPECT_EQ(control->text(QAccessible::Name), c.accessibleName) << c.name;
        EXPECT_FALSE(c.accessibleName.isEmpty()) << c.name;
        // Buttons must also carry a description, whose wording is left open here.
        if (c.role == QAccessible::Button)
            EXPECT_FALSE(control->text(QAccessible::Description).isEmpty()) << c.name;
    }
    QAccessibleInterface* window = accessible(platform::qt::window(*form));
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "الحاسبة الزهلوفية");
}

// The path a screen reader's user takes: the boxes written and the button pressed through
// the interfaces, the result read back through them.
TEST_F(Form1Test, AddRunsThroughTheAccessibleInterfaces)
{
    for (const auto& [name, text] : {std::pair{"Text1", "12"}, std::pair{"Text2", "3"}}) {
        QAccessibleEditableTextInterface* field =
            accessible(platform::qt::control(*form, QString::fromLatin1(name)))->editableTextInterface();
        ASSERT_NE(field, nullptr) << name;
        // Inserting at 0 adds to what the box holds, so this gives exactly 12 and 3 only because
        // the boxes start empty.
        field->insertText(0, QString::fromLatin1(text));
    }
    QAccessibleInterface* add = accessible(button("Command1"));
    ASSERT_TRUE(add->actionInterface());
    const QString press = QAccessibleActionInterface::pressAction();
    // doAction takes the action by name, so the button must offer this one for the call below to
    // press it.
    ASSERT_TRUE(add->actionInterface()->actionNames().contains(press));
    add->actionInterface()->doAction(press); // an animated click: it lands a moment later
    QAccessibleTextInterface* result = accessible(box("Text3"))->textInterface();
    ASSERT_NE(result, nullptr);
    // Reads the whole text afresh at each call, so the wait below sees the box change.
    const auto resultText = [&] { return result->text(0, result->characterCount()); };
    // qWaitFor runs the event loop, which the delayed click needs in order to land; reading at
    // once would find the box still empty. After two seconds it gives up, and the next check then
    // shows what the box held.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !resultText().isEmpty(); }, 2000));
    EXPECT_EQ(resultText(), "15");
}

} // namespace

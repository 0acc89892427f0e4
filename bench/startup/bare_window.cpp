// The baseline for start-up: a plain Qt window of the skinned calculator's size holding a
// line edit, a push button and an Arabic label, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("الحاسبة الزهلوفية"));
    window.setFixedSize(337, 416);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(56, 125, 89, 25);
    auto* button = new QPushButton(QStringLiteral("جمع"), &window);
    button->setGeometry(195, 101, 89, 33);
    auto* label = new QLabel(QStringLiteral("بسم الله الرحمن الرحيم"), &window);
    label->setGeometry(107, 45, 137, 33);
    label->setFont(QFont(QStringLiteral("Amiri"), 13.5));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}

/*
 * Turns button clicks on the form into arithmetic on the text of two boxes. bindCommands attaches
 * the handlers; the four arithmetic ones differ only in the operation they pass to operate, which
 * reads both operands, computes and writes Text3. No values are kept here between clicks, since
 * the boxes hold them. A bad operand or a failed computation leaves as a thrown RuntimeError
 * before Text3 is written, so the earlier result stays in place.
 */
#include "calculator/commands.h"

#include "platform/checked_arithmetic.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "platform/program_end.h"
#include "platform/runtime_error.h"

namespace calculator {
namespace {

using platform::ErrorCode;
using platform::RuntimeError;

// A box's name together with the message for each way its text can fail to become a number.
struct Operand {
    const char16_t* box;
    const char16_t* missing;
    const char16_t* invalid;
    const char16_t* outOfRange;
};

constexpr Operand first{u"Text1", u"أدخل العدد الأول.", u"العدد الأول غير صالح.",
                        u"العدد الأول خارج النطاق."};
constexpr Operand second{u"Text2", u"أدخل العدد الثاني.", u"العدد الثاني غير صالح.",
                         u"العدد الثاني خارج النطاق."};

// Empty text is an error of its own and does not count as zero. It shares ConversionFailed with
// text that is not a number, so only the message tells the two apart.
double read(platform::Form& form, const Operand& operand)
{
    const platform::Conversion number =
        platform::textToNumber(form.text(operand.box));
    switch (number.status) {
    case platform::ConversionStatus::Ok:
        return number.value;
    case platform::ConversionStatus::Empty:
        throw RuntimeError(ErrorCode::ConversionFailed, operand.missing);
    case platform::ConversionStatus::NotANumber:
        throw RuntimeError(ErrorCode::ConversionFailed, operand.invalid);
    case platform::ConversionStatus::Overflow:
        // Leaves the switch for the throw after it, so every path ends in a value or an exception.
        break;
    }
    throw RuntimeError(ErrorCode::Overflow, operand.outOfRange);
}

void operate(platform::Form& form, platform::Arithmetic operation)
{
    // The second number is read first, so its error is the one reported.
    const double right = read(form, second);
    const double left = read(form, first);
    const platform::CheckedResult result = platform::computeChecked(left, operation, right);
    switch (result.fault) {
    case platform::FloatFault::None:
        form.setText(u"Text3", platform::numberToText(result.value));
        return;
    case platform::FloatFault::DivisionByZero:
        throw RuntimeError(ErrorCode::DivisionByZero, u"لا يمكن القسمة على صفر.");
    case platform::FloatFault::InvalidOperation:
        throw RuntimeError(ErrorCode::InvalidOperation,
                           u"ناتج قسمة صفر على صفر غير معرّف.");
    case platform::FloatFault::Overflow:
        break;
    }
    throw RuntimeError(ErrorCode::Overflow, u"الناتج خارج النطاق.");
}

} // namespace

void bindCommands(platform::Form& form1)
{
    using platform::Arithmetic;
    using platform::Form;
    form1.bind(u"Command1.Click", [](Form& f) { operate(f, Arithmetic::Add); });
    form1.bind(u"Command2.Click", [](Form& f) { operate(f, Arithmetic::Subtract); });
    form1.bind(u"Command3.Click", [](Form& f) { operate(f, Arithmetic::Multiply); });
    form1.bind(u"Command4.Click", [](Form& f) { operate(f, Arithmetic::Divide); });
    // Clearing goes around read and operate, so it works whatever the boxes contain.
    form1.bind(u"Command5.Click", [](Form& f) {
        f.setText(u"Text1", u"");
        f.setText(u"Text2", u"");
        f.setText(u"Text3", u"");
    });
    form1.bind(u"Command6.Click", [](Form&) { platform::endProgram(0); });
}

} // namespace calculator

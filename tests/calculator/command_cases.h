// The arithmetic commands as a table: the two numbers typed, the button pressed, and what
// the result box then holds or the report given. Every platform's form runs the same table.
#pragma once

namespace calculator::testing {

struct CommandCase {
    const char16_t* first;
    const char16_t* second;
    const char16_t* command;
    const char16_t* result; // Text3 afterwards; it held "old" before
    const char16_t* error;  // the report, or null
};

inline constexpr CommandCase commandCases[] = {
    {u"12", u"3", u"Command1", u"15", nullptr},
    {u"12", u"3", u"Command2", u"9", nullptr},
    {u"12", u"3", u"Command3", u"36", nullptr},
    {u"12", u"3", u"Command4", u"4", nullptr},
    {u"3", u"12", u"Command2", u"-9", nullptr},
    {u"3", u"12", u"Command4", u"0.25", nullptr},
    {u"1", u"3", u"Command4", u"0.333333333333333", nullptr},
    {u"0.1", u"0.2", u"Command1", u"0.3", nullptr},
    {u"\u0661\u0662", u" \u0663 ", u"Command3", u"36", nullptr},
    {u"1e300", u"1e10", u"Command3", u"old", u"الناتج خارج النطاق."},
    {u"5", u"0", u"Command4", u"old", u"لا يمكن القسمة على صفر."},
    {u"-5", u"0", u"Command4", u"old", u"لا يمكن القسمة على صفر."},
    {u"0", u"0", u"Command4", u"old", u"ناتج قسمة صفر على صفر غير معرّف."},
    {u"", u"3", u"Command1", u"old", u"أدخل العدد الأول."},
    {u"12", u"  ", u"Command1", u"old", u"أدخل العدد الثاني."},
    {u"abc", u"3", u"Command2", u"old", u"العدد الأول غير صالح."},
    {u"12", u"1.2.3", u"Command2", u"old", u"العدد الثاني غير صالح."},
    {u"1e400", u"3", u"Command3", u"old", u"العدد الأول خارج النطاق."},
    {u"12", u"1e400", u"Command3", u"old", u"العدد الثاني خارج النطاق."},
    // The second number is read first, so its fault is the one reported.
    {u"abc", u"", u"Command1", u"old", u"أدخل العدد الثاني."},
    {u"", u"1e400", u"Command4", u"old", u"العدد الثاني خارج النطاق."},
};

} // namespace calculator::testing

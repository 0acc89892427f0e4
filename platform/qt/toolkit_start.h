// The toolkit's start, made to succeed or to fail in words the user can read: the room it
// needs is checked first, its messages are held back while it starts, and a display it
// cannot open is told in one line that names the display.
#pragma once

#include <QApplication>

#include <memory>
#include <string>

namespace platform::qt {

// Makes the application object. Throws StartFailure when the program could not work
// (too little memory, no thread can start); where the toolkit itself gives up (no
// display), writes "PROGRAM: cannot open ..." on standard error and ends the program with
// status 1, as the toolkit gives no way back.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv, const std::string& programName);

} // namespace platform::qt

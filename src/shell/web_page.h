#pragma once
// A web page (or mail address) opened in the desktop's browser for the sysop. The opener is waited
// for off the loop, so the station goes on meanwhile; a failure, however late it is told, is shown
// to the sysop in a message box that says what is missing.
#include <string>

class Form;
class OffLoopWork;

// `work` is the window's own, so an answer that comes after the window has gone is dropped.
void openWebPage(Form& form, OffLoopWork& work, const std::string& address);

#pragma once
// A web page (or mail address) opened in the desktop's browser for the sysop; a failure is shown
// to the sysop in a message box that says what is missing.
#include <string>

class Form;

void openWebPage(Form& form, const std::string& address);

#pragma once
// The program with its windows: the station on the real clock and the real services, drawn by Qt,
// with the simulator panel for the simulated node. Takes the same options as the console.
int runGuiMain(int argc, char** argv);
// True where windows can be shown: an X display that opens, a Wayland session, or another Qt
// platform named in the environment. A display that cannot be opened is said on standard error.
bool guiDisplayAvailable();

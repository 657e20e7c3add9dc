#pragma once
// Who makes a request travels with it. The sysop at a window may be asked (a message box, a file
// picker); the station's own paths (a timer, a DTMF command, an EchoLink event) never wait for a
// person, so a failure there goes to the error log and the transmission goes on at once.
enum class WhoAsks { Unattended, Sysop };

#pragma once

#include <QChar>
#include <QString>

// Text that comes from a list or a page (an address, a title), as the program shows it wherever it
// writes: report lines, JSON, file names, the sheets' headers and footers, the window.

// C0, DEL and C1: the characters a terminal may take as commands.
inline bool isControlCharacter(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

// The invisible marks that turn the direction of the text around them: an address or a file name
// holding one reads in another order than it is written (a title of U+202E then "fdp.exe" shows as "exe.pdf").
bool isDirectionCharacter(QChar c);

// The text with its control and direction characters written as JSON writes them ("\u001b",
// "\n", "\u202e"): an address from a list must not cut a report line short, reach the terminal as
// a command, or read reversed.
QString withControlsEscaped(const QString &text);

// The address as given, less the password of its user part: "http://alice:secret@host/page"
// shows as "http://alice@host/page". The page still loads with it; it is never written anywhere
// a person may read it, least of all on paper left at a printer.
QString shownAddress(const QString &address);

// The rules Windows applies to a path before it creates a file there. Every file the program
// writes is checked by them on every platform: the files travel to Windows, and a path that
// breaks them would there write somewhere else than the user chose (a device, a stream of
// another file, a shortened name) or fail half way.
#pragma once

#include <QString>

// Each throws TQuorbelError with the German message of the first rule the path breaks; a path
// that passes may still fail to be written for other reasons (rights, a full disk, a missing
// folder where only the name is checked).

// The rules for a file's name: no device name (CON, NUL, COM1, ...), no dot or blank at the
// end, no ":" that would name a stream of another file, no device path (\\.\).
void CheckWindowsFileName(const QString& path);

// Those and the path's own rules, in the order Windows checks them: shorter than 260
// characters, no ":" after the drive, no control character or ", <, >, |, an existing folder.
void CheckWindowsPath(const QString& path);

// The same without looking at the disk: the rules of the path's text alone.
void CheckWindowsPathText(const QString& path);

// Where a program could keep settings for the user: on Linux the configuration folder (the
// window tests point XDG_CONFIG_HOME at an empty one), on Windows the registry key Qt's
// dialogs use and the roaming and local application-data folders, without following a link out
// of them.
#pragma once

#include <QStringList>

// Every key and file found there, one line each, sorted; compare two of them to see what a
// run left behind.
QStringList UserSettingsSnapshot();

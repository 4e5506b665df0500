// Reading the bytes of a project file into its content.
#pragma once

#include "project/ProjectFile.h"

#include <QByteArrayView>

// std::nullopt when the bytes are not a project; throws TQuorbelError with the German message
// for bytes that are not UTF-8, a root array, members of the wrong kind and values that
// cannot be converted.
std::optional<TProjectContent> ParseProjectBytes(QByteArrayView bytes);

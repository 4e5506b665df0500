// Reading the bytes of a project file into its content.
#pragma once

#include "project/ProjectFile.h"

#include <QByteArrayView>

// std::nullopt when the bytes are not a project; throws TQuorbelError with the German message
// for bytes that are not UTF-8, a root array, members of the wrong kind and values that
// cannot be converted.
// ParseProject reads the device a block at a time, so that a large file is never held whole.
std::optional<TProjectContent> ParseProject(QIODevice& device);

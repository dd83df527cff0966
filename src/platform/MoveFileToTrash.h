#pragma once

#include "platform/TrashFolder.h"

#include <string>

// Moves the file strName of the folder fdFolder into trash, as the freedesktop.org Trash specification
// asks: a name of its own is reserved by creating its .trashinfo file, which records strInfoPath (see
// TrashFolder::InfoPath) and the present time, and the file is then renamed into files/ under that name.
// A file is never copied: when the rename fails its .trashinfo is removed and the errno value is given
// (EXDEV across file systems). Gives 0 on success.
int MoveFileToTrash(int fdFolder, const std::string& strName, const std::string& strInfoPath,
                    const TrashFolder& trash);

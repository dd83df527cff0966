#pragma once

// Why a folder could not be read or a file could not be deleted: an errno value, or one of these causes
// the system has no number for.
enum FailureCause : int {
    // The name no longer names the file the search listed: replaced, written or renamed since.
    FAILURE_NOT_AS_LISTED = -1,
    // A folder on the way is no longer the folder the search walked: moved, or replaced by a link.
    FAILURE_FOLDER_REPLACED = -2,
    // The file's file system has no trash to move it to: it is not the home trash's, and no trash can be
    // made at its top folder.
    FAILURE_NO_TRASH = -3,
};

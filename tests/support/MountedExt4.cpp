/*
 * Makes an ext4 image below a temporary tree and loop-mounts it by running mkfs.ext4 and mount
 * through /bin/sh. When that cannot happen it keeps the reason, and the destructor unmounts only
 * when mounting succeeded.
 */
#include "MountedExt4.h"

#include "ProcessRun.h"

#include <cstdint>
#include <unistd.h>

MountedExt4::MountedExt4(const TempTree& tree, const std::string& strFolder, int nMegabytes)
    : m_strFolder(tree.Path(strFolder)) {
    // Without root nothing is created, and the nonempty failure makes the destructor skip umount.
    if (geteuid() != 0) {
        m_strFailure = "mounting a file system needs root";
        return;
    }
    // Shifting by 20 turns megabytes into bytes: the default 16 gives 16777216.
    m_strImage = tree.AddFile(strFolder + ".img", static_cast<std::uint64_t>(nMegabytes) << 20);
    tree.AddFolder(strFolder);
    // The paths reach the script as $0 and $1, not spliced into its text, so spaces or quotes in
    // them need no escaping.
    const ProcessResult result =
        RunProcess("/bin/sh", {"-c", "mkfs.ext4 -q -F -I 128 \"$0\" && mount -o loop \"$0\" \"$1\"",
                               m_strImage, m_strFolder});
    if (result.m_nExitCode != 0) {
        m_strFailure = "cannot make and mount an ext4 image: " + result.m_strErr;
    }
}

MountedExt4::~MountedExt4() {
    if (m_strFailure.empty()) {
        RunProcess("/bin/sh", {"-c", "umount \"$0\"", m_strFolder});
    }
}

bool MountedExt4::Remount() {
    const ProcessResult result = RunProcess(
        "/bin/sh", {"-c", "umount \"$1\" && mount -o loop \"$0\" \"$1\"", m_strImage, m_strFolder});
    return result.m_nExitCode == 0;
}

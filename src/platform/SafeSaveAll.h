#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// Files that only make sense together (a description and the package that carries it) are
// written all or none: each is first written whole under a temporary name beside its target
// (through Safe_Save, so a full disk or a refused link is caught there), and only when every one
// is ready are they put in place by renaming. When putting one in place fails, those already
// put in place are put back as they were (the earlier file, or none).

struct Save_Item {
    QString path;
    QByteArray data;
};

struct Save_All_Result {
    bool ok = false;
    int failed = -1;        // the file that could not be written (index into the items)
    QString reason;         // why, with the system's words where it gave some; it names the
                            // caller's files, never a temporary of ours
    int same_as = -1;       // the earlier item that is the same file as the failed one (nothing
                            // was written), and the file both lead to
    QString same_file;
    bool no_room = false;   // the disk was full or a file-size limit was reached: freeing space
                            // and saving again can help
    bool restored = true;   // false: putting the earlier files back failed as well
    QString restoreFailed;  // then the file that could not be put back, and why
    QString restoreReason;
};

// Every target must lie in its own folder (a symbolic link out of it is refused as Safe_Save
// refuses it) and must not be a folder; two targets that are one file (a link to the other, two
// names of one file) are refused before anything is written.
Save_All_Result Safe_Save_All(const std::vector<Save_Item>& items);

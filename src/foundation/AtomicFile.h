#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>

// Replaces a file atomically: either the whole new content is in place or
// the old file is untouched. The new content goes to a hidden file beside
// the target (".NAME.new-XXXXXX"), is flushed to the disk, then renamed over
// the target; such files left by an interrupted write are removed by the
// next write of the same name. A target that is a symbolic link or a
// folder is refused: nothing is ever written through a link. On failure
// *error holds the reason (the system's own text where the system refused).
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Where keepBackupCopy keeps a file's old content: path + ".bak".
QString backupPathOf(const QString &path);

// Copies the file's current content to backupPathOf(path), replacing an
// older backup whole; false with the reason in *error. Used before a file
// that could be read only in part is replaced at the user's word.
bool keepBackupCopy(const QString &path, QString *error);

// One file of a set replaced together: its name inside the folder and its
// new content.
struct FolderFile {
    QString name;
    QByteArray bytes;
};

// Replaces the named files of folder as one set: after a failure, and after
// the process is killed at any moment, they are all old or all new.
//
// The new set is built in a hidden sibling folder (".FOLDER.new-XXXXXX")
// holding hard links to every other entry of folder (copies where a link
// cannot be made), so nothing else in folder is lost; it is flushed to the
// disk, then exchanged with folder in one step (renameat2 RENAME_EXCHANGE),
// so folder stays a folder throughout. Where the file system cannot
// exchange, folder is renamed aside and the new one renamed into place; a
// kill between the two renames leaves no folder, and the next call puts the
// old one back. The next call also removes what an interrupted call left.
// Calls for folders of one parent are serialised with a lock on the parent.
//
// Refused, with nothing changed: a folder that is missing or a symbolic
// link, a file of the set that is a symbolic link, a folder or
// write-protected. false with *error naming the file or folder and the
// reason.
bool replaceFilesTogether(const QString &folder, const QList<FolderFile> &files, QString *error);

// Serialises a document without any whitespace between nodes (UTF-8, no
// declaration) and writes it with writeFileAtomically.
bool writeXmlDocument(const QString &path, const QDomDocument &document, QString *error);
QByteArray xmlDocumentBytes(const QDomDocument &document);

// The text without the characters that XML 1.0 cannot hold (control
// characters other than tab, line feed and carriage return, unpaired
// surrogates, U+FFFE and U+FFFF): written raw, they would make the whole
// file unreadable.
QString xmlSafeText(const QString &text);

#include "app/FileWrite.h"

#include <QSaveFile>

bool Write_File_Atomic(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, size limit) shows in the
    // count below; buffered, commit() would keep a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QByteArray Xml_Document_Bytes(const QDomDocument &document)
{
    return document.toByteArray(-1);
}

bool Write_Xml_Document(const QString &path, const QDomDocument &document, QString *error)
{
    return Write_File_Atomic(path, Xml_Document_Bytes(document), error);
}

#pragma once

#include "foundation/Project.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// A temporary project folder with an empty bin folder.
class ProjectFixture {
public:
    ProjectFixture();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString binPath() const { return m_dir.path() + QStringLiteral("/bin"); }
    // The project of this folder.
    Project project() const { return Project::fromFolder(m_dir.path()); }

    void writeParGen(const QString &document) const;
    void writeAccess(const QString &document) const;
    // Copies ParGen.xml and ModbusM_SetAccess.xml from folder, each where present.
    bool copyProjectFiles(const QString &folder) const;
    // Contents of bin/<name>; empty when missing.
    QByteArray binFile(const QString &name) const;
    // Puts old contents into the three bank files.
    void seedBanks() const;
    static QByteArray seedContent(const QString &name);

private:
    QTemporaryDir m_dir;
};

// Element or attribute names with their values, in order.
using NameValues = QList<std::pair<QString, QString>>;

// <Par_Gen> holding the given elements in order.
QString parGenDocument(const NameValues &elements);

// A row element: the defaults of a valid enabled request of its list, with
// the overrides applied; an override with a null value drops the attribute.
QString readRequestRow(const NameValues &overrides = {});
QString writeRequestRow(const NameValues &overrides = {});

// The access-table document with the given row elements.
QString accessDocument(const QStringList &readRows, const QStringList &writeRows);

// Little-endian bytes of a value.
QByteArray littleEndian(quint64 value, int width);

// Reads a file whole; empty when missing.
QByteArray fileBytes(const QString &path);

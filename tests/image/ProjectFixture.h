#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// A temporary project folder with its bin folder, made the active project.
class ProjectFixture {
public:
    ProjectFixture();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString binPath() const { return m_dir.path() + QStringLiteral("/bin"); }

    void writeParGen(const QString &document) const;
    void writeAccess(const QString &document) const;
    // Contents of bin/<name>; empty when missing.
    QByteArray binFile(const QString &name) const;
    // Puts old contents into the three bank files.
    void seedBanks() const;
    static QByteArray seedContent(const QString &name);

private:
    QTemporaryDir m_dir;
};

using Attrs = QList<std::pair<QString, QString>>;

// <Par_Gen> holding the given elements in order.
QString ParGen_Doc(const Attrs &elements);

// A row element: the defaults of a valid enabled request of its list, with
// the overrides applied; an override with a null value drops the attribute.
QString Read_Row(const Attrs &overrides = {});
QString Write_Row(const Attrs &overrides = {});

// The access-table document with the given row elements.
QString Access_Doc(const QStringList &readRows, const QStringList &writeRows);

// Little-endian bytes of a value.
QByteArray LE(quint64 value, int width);

// Reads a file whole; empty when missing.
QByteArray Read_File(const QString &path);

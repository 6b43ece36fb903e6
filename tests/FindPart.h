#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The control of a window found by its object name and type. A control that
// is missing (renamed, or of another type) stops the test with its name
// instead of passing silently or crashing without a word.
template <class T>
T *findPart(const QObject *window, const QString &name,
           Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    T *part = window->findChild<T *>(name, options);
    if (!part)
        qFatal("%s has no %s named \"%s\"", qPrintable(window->objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return part;
}

// The only child window of that class (a dialog of the main window).
template <class T>
T *findWindow(const QObject *owner)
{
    const QList<T *> found = owner->findChildren<T *>();
    if (found.size() != 1)
        qFatal("%s has %d windows of class %s", qPrintable(owner->objectName()), int(found.size()),
               T::staticMetaObject.className());
    return found.constFirst();
}

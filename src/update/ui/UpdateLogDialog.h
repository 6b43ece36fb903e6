#pragma once

#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

class FlatButton;
class QLabel;
class QTableWidget;

// The update log of one project, newest row first, read each time the
// window is shown.
class UpdateLogDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit UpdateLogDialog(const WindowContext &context, QWidget *parent = nullptr);

    // The project whose log the next showing reads; an empty folder shows
    // that no project is open.
    void setProject(const QString &name, const QString &folder);
    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBody();
    void loadRows();

    WindowContext m_context;
    QString m_projectName;
    QString m_projectFolder;
    QTableWidget *m_logTable = nullptr;
    QLabel *m_statusLabel = nullptr;
    FlatButton *m_closeButton = nullptr;
};

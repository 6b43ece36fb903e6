#pragma once

#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <QStringList>

class QLabel;
class QListWidget;

// Lets the user choose one of the existing configuration projects. The list
// is read again at every showing, with the active project preselected.
class OpenProjectDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit OpenProjectDialog(const WindowContext &context, QWidget *parent = nullptr);

    void retranslate();
    // The project chosen when the dialog was accepted; empty when none.
    QString chosenName() const { return m_chosenName; }

protected:
    void buildBody() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutList();
    void listProjects();
    void preselectActiveProject();

    WindowContext m_context;
    QStringList m_projectNames;  // folder names found
    QString m_chosenName;

    QLabel *m_listLabel = nullptr;
    QListWidget *m_projectList = nullptr;
    FlatButton *m_okButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
};

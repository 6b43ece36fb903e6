/*
 * Declares the dialog that creates a new project folder from a typed name and makes it the
 * session's active project; it keeps its own WindowContext copy and the name field and button
 * widgets.
 */
#pragma once

#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

class QLabel;
class QLineEdit;

// Creates a new configuration project and makes it the active one.
class NewProjectDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit NewProjectDialog(const WindowContext &context, QWidget *parent = nullptr);

    void retranslate();

protected:
    void buildBody() override;
    void showEvent(QShowEvent *event) override;

private:
    void onOkClicked();

    WindowContext m_context;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    FlatButton *m_okButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
};

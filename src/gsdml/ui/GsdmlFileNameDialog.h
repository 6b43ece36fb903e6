#pragma once

#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <QDate>
#include <QString>

class FlatButton;
class QLabel;
class QLineEdit;

// Names the GSDML file: a fixed first part, the user's part and a second
// fixed part carrying the date on which the program started. The user's
// part stays between showings.
class GsdmlFileNameDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit GsdmlFileNameDialog(const WindowContext &context, QWidget *parent = nullptr);

    void retranslate();
    // The name built when OK was last pressed; empty until then.
    QString fileName() const { return m_fileName; }
    // The date in the second fixed part: the day the dialog was made, which
    // is the day the program started; tests set their own.
    void setStartDate(const QDate &date);

protected:
    void buildBody() override;

private:
    void createControls();
    void showSuffix();
    void useNarrowFont();
    void fitPrefixLabel();
    QLabel *addLabel(const QString &objectName, int left, int top);
    void onOkClicked();

    WindowContext m_context;
    QDate m_startDate;
    QString m_fileName;

    QLabel *m_selectNameLabel = nullptr;
    QLabel *m_prefixCaptionLabel = nullptr;
    QLabel *m_prefixLabel = nullptr;
    QLabel *m_userPartCaptionLabel = nullptr;
    QLineEdit *m_userPartEdit = nullptr;
    QLabel *m_suffixCaptionLabel = nullptr;
    QLabel *m_suffixLabel = nullptr;
    FlatButton *m_okButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
};

#pragma once

#include "update/UpdateSummary.h"
#include "widgets/WindowContext.h"

#include <QWidget>

class FlatButton;
class QLabel;


// What Execute would load, shown before it: project, device address (with
// a one-click offer of the project's own PROFINET address when that
// differs), the firmware images and whether each is in MASTER, the number
// of read and write requests and the bank sizes.
class UpdateSummaryPanel : public QWidget {
    Q_OBJECT
public:
    UpdateSummaryPanel(const WindowContext &context, QWidget *parent);

    void showSummary(const UpdateSummary &summary);
    const UpdateSummary &summary() const { return m_summary; }
    void retranslate();

signals:
    // The user chose the project's own address instead of the typed one.
    void projectAddressChosen(const QString &address);

private:
    QLabel *addRow(int row, const char *captionName, const char *valueName);
    void fillValues();

    WindowContext m_context;
    UpdateSummary m_summary;

    QLabel *m_captionLabel = nullptr;
    QList<QLabel *> m_rowCaptionLabels;
    QLabel *m_projectLabel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_addressNoteLabel = nullptr;
    FlatButton *m_useAddressButton = nullptr;
    QLabel *m_firmwareLabel = nullptr;
    QLabel *m_requestsLabel = nullptr;
    QLabel *m_banksLabel = nullptr;
};

#pragma once

#include "widgets/WindowContext.h"

#include <QDialog>

class FlatButton;
class QLabel;

// The information window: product, code, version and the maker's link.
// Its texts are fixed; they do not follow the language.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(const WindowContext &context, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openMakerPage();

    WindowContext m_context;
    QLabel *m_logoLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLabel *m_codeCaptionLabel = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLabel *m_versionCaptionLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_documentCaptionLabel = nullptr;
    QLabel *m_documentLabel = nullptr;
    FlatButton *m_okButton = nullptr;
    QLabel *m_makerLinkLabel = nullptr;
};

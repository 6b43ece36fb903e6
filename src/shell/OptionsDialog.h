#pragma once

#include "widgets/FramedDialog.h"
#include "widgets/Pictures.h"
#include "widgets/WindowContext.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QTabWidget;

// The Software Options dialog: language of the user interface, internet
// connection and version check, and the way to the advanced functions.
// A language chosen here changes every window's texts at once; the setting
// itself, like the connection options, is kept only with OK.
class OptionsDialog : public FramedDialog {
    Q_OBJECT
public:
    static constexpr int LanguageSlots = 6;

    explicit OptionsDialog(const WindowContext &context, QWidget *parent = nullptr);

    void retranslate();

signals:
    // The connection options of the session changed (the version-check timer follows them).
    void connectionOptionsChanged();
    void advancedFunctionsRequested();

protected:
    void buildBody() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createLanguageTab();
    void createConnectionTab();
    void createAdvancedTab();
    void createSettingsTab();
    QWidget *addTab(const QString &name);
    QCheckBox *addCheckBox(QWidget *tab, const QString &name, QPoint at);
    FlatButton *addTabButton(QWidget *tab, const QString &name, const QRect &geometry, Pictures::Kind picture);

    void loadFromSession();
    void listLanguages();
    void showLanguagePage(int page);
    void showLanguageLabels(int page);
    void showSlot(int slot, const QString &name);
    void updateCheckBoxes();
    // Slot 1 to 6 of the page shown was clicked.
    void chooseLanguage(int slot);
    void turnPage(int step);

    void onOkClicked();
    void onCheckUpdateClicked();
    void onCheckUpdateLinkActivated(const QString &link);

    WindowContext m_context;
    QStringList m_languageFiles;
    int m_page = 1;
    QString m_languageInUse;

    QTabWidget *m_tabs = nullptr;
    QWidget *m_languageTab = nullptr;
    QWidget *m_connectionTab = nullptr;
    QWidget *m_advancedTab = nullptr;
    QWidget *m_settingsTab = nullptr;

    QLabel *m_selectedLanguageLabel = nullptr;
    std::array<QLabel *, LanguageSlots> m_flagLabels{};
    std::array<QLabel *, LanguageSlots> m_languageLabels{};
    QLabel *m_pageLabel = nullptr;
    FlatButton *m_previousButton = nullptr;
    FlatButton *m_nextButton = nullptr;

    QCheckBox *m_connectionCheck = nullptr;
    QCheckBox *m_updateCheck = nullptr;
    FlatButton *m_checkUpdateButton = nullptr;
    QLabel *m_checkUpdateLabel = nullptr;

    FlatButton *m_advancedFunctionsButton = nullptr;

    QCheckBox *m_jumpTableCheck = nullptr;
    QCheckBox *m_autoSizeCheck = nullptr;

    FlatButton *m_okButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
};

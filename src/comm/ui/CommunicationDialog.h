#pragma once

#include "comm/ParGenSet.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <QStringList>

#include <array>

class FlatButton;
class GroupToggleButton;
class Ipv4OctetEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TypedLowerEdit;

// The Set Communication dialog: edits the communication parameters of the
// active project in two collapsible groups and saves them to its ParGen.xml.
// Made once; every showing reloads the values from the project's files.
class CommunicationDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit CommunicationDialog(const WindowContext &context, QWidget *parent = nullptr);

    // Re-applies the texts after a change of language.
    void retranslate();

protected:
    void buildBody() override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    using OctetEdits = std::array<Ipv4OctetEdit *, 4>;

    void createProfinetGroup();
    void createModbusMasterGroup();
    void createButtons();
    void mapParameterControls();
    void connectChanges();
    void nameControls();

    void placeProfinetRows();
    void placeModbusMasterRows();
    void layoutGroups();
    void setProfinetExpanded(bool expanded);
    void setModbusMasterExpanded(bool expanded);
    void keepTitleOnScreen();
    // True when the dialog with its frame fits the free area of its screen.
    bool fitsScreen() const;
    void foldToFitScreen();

    void loadFromFiles();
    // Sets m_modbusPollBytes from the access table (0 when that file cannot
    // be read); adds to the failures what went wrong.
    void readModbusPollBytes(QStringList *boxTexts, QStringList *windowLines);
    // Shows the lines under the groups (none: the line is hidden).
    void setLoadWarning(const QStringList &lines);
    // OK over a ParGen.xml that was not read completely: asks, then keeps the
    // old file as <name>.bak. False when the file must not be replaced now.
    bool mayReplaceIncompleteFile(const QString &parameterFile);
    void putValues(const ParGenSet &set);
    void putValue(ParGenPar par, const QString &text);
    QString takeValue(ParGenPar par) const;
    // The parameter set as the controls hold it.
    ParGenSet values() const;
    // Shows the first failing check; true when the values may be saved.
    bool validateValues();

    void onValueChanged();
    void onOkClicked();
    void onCancelClicked();

    WindowContext m_context;

    // Group PROFINET
    QGroupBox *m_profinetGroup = nullptr;
    QLabel *m_ipAddressLabel = nullptr;
    OctetEdits m_ipAddressEdits{};
    QLabel *m_subnetMaskLabel = nullptr;
    OctetEdits m_subnetMaskEdits{};
    QCheckBox *m_gatewayCheck = nullptr;
    OctetEdits m_gatewayEdits{};
    QLabel *m_portLabel = nullptr;
    QLineEdit *m_portEdit = nullptr;
    QLabel *m_stationNameLabel = nullptr;
    TypedLowerEdit *m_stationNameEdit = nullptr;
    QLabel *m_inputBytesLabel = nullptr;
    QLineEdit *m_inputBytesEdit = nullptr;
    QLabel *m_outputBytesLabel = nullptr;
    QLineEdit *m_outputBytesEdit = nullptr;
    QCheckBox *m_diagnosticCheck = nullptr;
    QLineEdit *m_diagnosticAddressEdit = nullptr;
    QCheckBox *m_modbusPollsCheck = nullptr;
    QLineEdit *m_modbusPollsAddressEdit = nullptr;
    GroupToggleButton *m_profinetCollapseButton = nullptr;
    GroupToggleButton *m_profinetExpandButton = nullptr;

    // Group Modbus Master
    QGroupBox *m_modbusMasterGroup = nullptr;
    QLabel *m_serialLabel = nullptr;
    QComboBox *m_serialCombo = nullptr;
    QLabel *m_baudRateLabel = nullptr;
    QComboBox *m_baudRateCombo = nullptr;
    QLabel *m_parityLabel = nullptr;
    QComboBox *m_parityCombo = nullptr;
    QLabel *m_stopBitsLabel = nullptr;
    QComboBox *m_stopBitsCombo = nullptr;
    QLabel *m_enableModeLabel = nullptr;
    QComboBox *m_enableModeCombo = nullptr;
    QLabel *m_timeoutLabel = nullptr;
    QLineEdit *m_timeoutEdit = nullptr;
    QLabel *m_cyclicDelayLabel = nullptr;
    QLineEdit *m_cyclicDelayEdit = nullptr;
    QCheckBox *m_pollWhenProfinetOkCheck = nullptr;
    QCheckBox *m_clearOnProfinetFaultCheck = nullptr;
    GroupToggleButton *m_modbusMasterCollapseButton = nullptr;
    GroupToggleButton *m_modbusMasterExpandButton = nullptr;

    FlatButton *m_okButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
    // What could not be read at this showing, under the groups.
    QLabel *m_loadWarning = nullptr;

    // The control of each parameter, in stored order.
    std::array<QWidget *, ParGenCount> m_parameterControls{};

    // A value was changed by the user since the dialog was shown.
    bool m_changed = false;
    // Length in bytes of the Modbus poll field, computed at every showing.
    int m_modbusPollBytes = 0;
    // ParGen.xml was found but not read completely at this showing: its
    // values are partly defaults, so OK asks before replacing it.
    bool m_parameterFileIncomplete = false;
    // The groups' expanded state, kept for the run.
    bool m_profinetExpanded = true;
    bool m_modbusMasterExpanded = true;
};

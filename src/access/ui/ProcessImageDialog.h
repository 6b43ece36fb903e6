#pragma once

#include "access/ProcessImageMap.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <functional>

class FlatButton;
class ProcessImageView;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QScrollArea;

// The Process Image window: which request fills which byte of the two
// PROFINET areas, with the findings of the map, a line of totals and the
// exports (I/O list as CSV, the picture as PNG or SVG). It shows whatever
// map it is given, so Set Modbus Access can feed it the unsaved table after
// each edit; showProject() loads a saved project. It is not modal of its
// own: it may stay open beside the window that feeds it.
class ProcessImageDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit ProcessImageDialog(const WindowContext &context, QWidget *parent = nullptr);

    void setImage(const ProcessImageMap &map);
    // The map of a table and its settings (the unsaved table of a dialog).
    void setTable(const AccessTable &table, const ProcessImageSettings &settings);
    // The map of a saved project; says so when a file could be read only in
    // part (and shows what was read).
    void showProject(const Project &project);
    const ProcessImageMap &image() const;

    // "Input area: ... · Output area: ... · Findings: n".
    QString totalsText() const;
    void retranslate();

    // The picture of the buttons that open this window: a few coloured
    // byte cells, one of them red.
    static QPixmap buttonPicture(int size);

signals:
    // A click on a request in the picture or on a finding that names one;
    // row from 0 in its list.
    void requestActivated(AccessList list, int row);

protected:
    void buildBody() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutBody();
    void fillFindings();
    void onFindingActivated(QListWidgetItem *item);
    void onCsvClicked();
    void onPngClicked();
    void onSvgClicked();
    // Asks for a file name, then writes bytes() there; tells of a failure.
    void saveExport(const QString &caption, const QString &fileName, const QString &filter,
                    const std::function<QByteArray()> &bytes);
    QString exportFolder() const;
    QString exportBaseName() const;

    WindowContext m_context;
    QString m_projectFolder;  // where exports are offered; empty: the session's project

    QLabel *m_loadWarning = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    ProcessImageView *m_view = nullptr;
    QLabel *m_totalsLabel = nullptr;
    QListWidget *m_findingsList = nullptr;
    FlatButton *m_csvButton = nullptr;
    FlatButton *m_pngButton = nullptr;
    FlatButton *m_svgButton = nullptr;
    FlatButton *m_closeButton = nullptr;
};

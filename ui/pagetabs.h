#pragma once

// The two page tabs of the main window. Each writes its page beside the program, shows it, and saves a
// copy on Shift + double-click. The pages follow the interface language and font: the main window
// rebuilds them when either changes.

#include "ui/lazytab.h"

#include <QString>

class QPlainTextEdit;
class QUrl;
class HtmlView;

// A tab showing a page that the program writes. A change of language or font asks for the page again:
// it is written and shown at once when the tab is on screen; otherwise writeRequestedPage() writes the
// file alone (the main window calls it right after the change has been painted) and the tab shows it when
// it is next shown. The viewers themselves are made when the tab is first shown, so pages nobody looks at
// cost no viewer. A page that cannot be written reaches the caller of requestBuild() or
// writeRequestedPage(); one written as the tab is shown, and a copy saved by a double-click, go to the
// program's error report from the tab itself.
class PageTab : public LazyTab
{
    Q_OBJECT
public:
    using LazyTab::LazyTab;
    void requestBuild();
    void writeRequestedPage();

protected:
    // Writes the page and shows it; calls buildStarted() first.
    virtual void build() = 0;
    // The page's file alone, and the viewer showing that file.
    virtual void writePage() = 0;
    virtual void showWrittenPage() = 0;
    void buildStarted()
    {
        m_stale = false;
        m_written = false;
    }
    void showEvent(QShowEvent *event) override;

private:
    bool m_stale = false;   // asked for and not shown yet
    bool m_written = false; // ... but its file is written
};

// The Calculations tab: how the program calculates, in the current language.
class CalculationsTab : public PageTab
{
    Q_OBJECT
public:
    explicit CalculationsTab(QWidget *parent = nullptr);

    // Where the pages are written; beside the program unless a test points elsewhere.
    void setPageFolder(const QString &folder) { m_folder = folder; }
    void setFontName(const QString &name);

    // Writes "calc.html" and shows it (making the tab's viewer if need be). Throws FileWriteError and
    // keeps the shown page when the file cannot be written.
    void buildCalcReport();

    // True when the link must do nothing.
    bool isHandledLink(const QUrl &src) const;
    void onDoubleClicked(Qt::KeyboardModifiers modifiers);

    // The page's viewer (htmlCalc); none before the tab was first shown.
    HtmlView *view() const { return m_view; }

protected:
    void buildControls() override;
    void build() override { buildCalcReport(); }
    void writePage() override;
    void showWrittenPage() override;

private:
    QString m_folder;
    HtmlView *m_view = nullptr;
};

// The Selection Chart tab: the grease chart with its explanation below.
class SelectionChartTab : public PageTab
{
    Q_OBJECT
public:
    explicit SelectionChartTab(QWidget *parent = nullptr);

    void setPageFolder(const QString &folder) { m_folder = folder; }
    void setFontName(const QString &name);

    // The explanation below the chart and the names of both in the current language.
    void retranslate();
    // Writes "chart.html" and shows it (making the tab's controls if need be). Throws FileWriteError and
    // keeps the shown page when the file cannot be written.
    void buildSelectionChart();

    void onDoubleClicked(Qt::KeyboardModifiers modifiers);

    // The chart's viewer (htmlSelChart) and the explanation below it (memoSelChart); none before the
    // tab was first shown.
    HtmlView *view() const { return m_view; }
    QPlainTextEdit *explanation() const { return m_explanation; }

protected:
    void buildControls() override;
    void build() override { buildSelectionChart(); }
    void writePage() override;
    void showWrittenPage() override;

private:
    void showInFont(const QString &name);

    QString m_folder;
    QString m_fontName = QStringLiteral("Arial Unicode MS");
    HtmlView *m_view = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
};

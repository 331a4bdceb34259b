#include "ui/labelsdialog.h"

#include "reports/calculationsheet.h"
#include "settings/version.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/keyboardaccess.h"
#include "ui/named.h"
#include "ui/radiogroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

LabelsDialog::LabelsDialog(const QList<LubricationPoint> &points, const QString &fontName, QWidget *parent)
    : QDialog(parent), m_fontName(fontName), m_prompts(defaultRoundPrompts())
{
    setObjectName(QStringLiteral("dlgLabels"));
    setWindowTitle(translated("strRoundLabels"));
    if (parent != nullptr)
        setFont(parent->font());
    for (const LubricationPoint &p : points)
        m_points << roundPointOf(p);

    // The items in the order of LabelFormat.
    m_format = named(new RadioGroup(translated("strLabelsSheet"), this), "rgLabelFormat");
    // The label's width in the decimal mark of the window's other numbers.
    const qreal letterWidthInches = labelGrid(LabelFormat::Letter).width / 25.4;
    m_format->setItems(
        {translated("strLabelsA4"),
         filledText("strLabelsLetter", {formatNumber(letterWidthInches, 3, QLocale::system())})});
    setFormat(sheetPageSize(paperLocale()) == QPageSize::Letter ? LabelFormat::Letter : LabelFormat::A4);

    m_list = named(new QListWidget(this), "lvLabels");
    for (const RoundPoint &p : m_points)
        m_list->addItem(p.tag + QStringLiteral(" – ") + p.what);
    m_list->setAccessibleName(translated("strRoundLabels"));
    m_count = named(new QLabel(this), "labLabelCount");

    const auto button = [this](const char *name, const char *key, void (LabelsDialog::*action)()) {
        auto *b = named(new QPushButton(translated(key), this), name);
        b->setAutoDefault(false);
        b->setEnabled(!m_points.isEmpty());
        connect(b, &QPushButton::clicked, this,
                [this, action] { Application::runReporting([&] { (this->*action)(); }); });
        return b;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button("bnPrint", "strSheetPrint", &LabelsDialog::printLabelSheets));
    buttons->addWidget(button("bnPdf", "strSheetSave", &LabelsDialog::savePdf));
    buttons->addStretch(1);
    QPushButton *close = closeButton(this);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_format);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_count);
    layout->addLayout(buttons);

    connect(m_format, &RadioGroup::currentIndexChanged, this, &LabelsDialog::updateCount);
    updateCount();
    resize(520, 420);
    assignMnemonics(this, {}, CaselessCaptions::Bracketed);
}

LabelFormat LabelsDialog::format() const
{
    return m_format->currentIndex() == static_cast<int>(LabelFormat::Letter) ? LabelFormat::Letter
                                                                             : LabelFormat::A4;
}

void LabelsDialog::setFormat(LabelFormat format)
{
    m_format->setCurrentIndex(static_cast<int>(format));
}

void LabelsDialog::updateCount()
{
    const LabelGrid grid = labelGrid(format());
    const int perSheet = grid.columns * grid.rows;
    const int labels = static_cast<int>(m_points.size());
    m_count->setText(filledText("strLabelsCount", {labels, (labels + perSheet - 1) / perSheet}));
}

void LabelsDialog::printLabelSheets()
{
    QPrinter printer;
    printer.setPageSize(QPageSize(labelGrid(format()).paper));
    if (!m_prompts.printer(this, printer))
        return;
    printLabels(printer, m_points, format(), m_fontName);
}

void LabelsDialog::savePdf()
{
    const QString path = m_prompts.saveFile(this, translated("strSheetSave"), QStringLiteral("labels.pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    writeLabels(path, m_points, format(), m_fontName, programTitle());
}

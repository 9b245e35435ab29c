/*
 * Builds the two shared report widgets from child controls that their Qt parents own. The frame
 * wires its behaviour once, in its constructor: a key press in the grid brings it up, and the
 * button calls the caller's load and takes it down again. The chart keeps its own copy of labels
 * and figures and builds new series and axes at each setRow, so nothing is updated in place.
 */
#include "platform/reportwidgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/behaviours.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/widgets.h"

namespace platform {

DateRangeFrame::DateRangeFrame(QWidget* parent, FlexGrid* grid, std::function<void()> load) : QFrame(parent) {
    setObjectName(QStringLiteral("F1"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    txtFrom = new MaskedBox(this);
    txtUpto = new MaskedBox(this);
    for (MaskedBox* b : {txtFrom, txtUpto}) b->setMask(QStringLiteral("##/##/####"));
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtUpto->setObjectName(QStringLiteral("txtUpto"));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    place(0, 0);
    hide();
    SelectAllOnFocus({txtFrom, txtUpto});
    EnterToNext({{txtFrom, txtUpto}, {txtUpto, cmdShow}});
    // The lambda holds its own copy of load, so the caller's function object need not outlive the
    // constructor call.
    QObject::connect(cmdShow, &QPushButton::clicked, this, [this, load] {
        if (guarded(load)) hide();
    });
    onKeyDown(grid, [this](int key, int) {
        if (key != vbKeyF2) return;
        show();
        raise();
        txtFrom->setFocus(Qt::OtherFocusReason);
    });
}

void DateRangeFrame::place(int left, int top) {
    // The frame's height of 615 is 120 above and below a control of 375, so a change to one figure
    // needs the others to follow.
    applyPlaces({{this, left, top, 5175, 615},
                 {txtFrom, 120, 120, 1455, 375},
                 {txtUpto, 1680, 120, 1455, 375},
                 {cmdShow, 3360, 120, 1095, 375}});
}

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(new QChart, this);
    view_->chart()->legend()->hide();
    layout->addWidget(view_);
}

void BarChart::setRow(const QStringList& labels, const std::vector<double>& values, const QString& rowName) {
    labels_ = labels;
    // The labels set the length: 3 labels with the figures {5} give {5, 0, 0}, and figures past
    // the last label are dropped.
    values_.assign(size_t(labels.size()), 0.0);
    for (size_t i = 0; i < values_.size() && i < values.size(); ++i) values_[i] = values[i];
    QChart* chart = view_->chart();
    chart->removeAllSeries();
    // removeAxis hands ownership back to the caller, so the old axes are deleted here; otherwise
    // they would pile up with each setRow.
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    auto* set = new QBarSet(rowName);
    for (double v : values_) *set << v;
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels_);
    chart->addAxis(x, Qt::AlignBottom);
    // A series attaches only to an axis that is in the same chart, so addSeries and addAxis come
    // first.
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // An empty row has no smallest or largest element to dereference.
    const auto [lo, hi] = values_.empty() ? std::pair{0.0, 0.0}
                                          : std::pair{*std::min_element(values_.begin(), values_.end()),
                                                      *std::max_element(values_.begin(), values_.end())};
    // Zero stays in range and the top is at least 1: -5 and 20 give -5 to 20, and all zeros give 0
    // to 1 instead of a range of no height.
    y->setRange(std::min(lo, 0.0), std::max(hi, 1.0));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

QStringList BarChart::labels() const { return labels_; }
std::vector<double> BarChart::values() const { return values_; }
QWidget* BarChart::view() const { return view_; }

}  // namespace platform

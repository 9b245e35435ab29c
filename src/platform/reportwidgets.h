#pragma once
// Widgets the report windows share: the captionless date-range frame over a report grid, which
// F2 in the grid shows, and a bar chart of one row of labelled figures.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPushButton;
class QChart;
class QChartView;
class QBarSet;

namespace platform {

class FlexGrid;
class MaskedBox;

// The frame `F1`: two date boxes ("##/##/####", prompt "_") and "&Show". Hidden when made; F2 in
// the grid shows it and puts the focus in the From box; taking the focus selects a box's text;
// Enter goes From, Upto, "&Show". "&Show" runs `load` through the guard and hides the frame
// when it ran through (a failure leaves it shown, the dates as typed).
class DateRangeFrame : public QFrame {
    Q_OBJECT
public:
    DateRangeFrame(QWidget* parent, FlexGrid* grid, std::function<void()> load);
    MaskedBox *txtFrom, *txtUpto;
    QPushButton* cmdShow;
    // Places the frame and its controls (twips, inside the frame: the boxes and the button in a
    // row, as the report windows draw them).
    void place(int left, int top);
};

// One row of labelled figures as bars (the report windows' chart of the grid's months).
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);
    // Replaces the bars: one per label, in order; a missing figure is 0.
    void setRow(const QStringList& labels, const std::vector<double>& values, const QString& rowName = {});
    QStringList labels() const;
    std::vector<double> values() const;
    // The view that takes the mouse (for ContextMenuOnRightClick).
    QWidget* view() const;
private:
    QChartView* view_;
    QStringList labels_;
    std::vector<double> values_;
};

}  // namespace platform

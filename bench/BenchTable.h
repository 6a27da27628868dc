#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

// A label table of the benchmark's own: a temporary folder holding LABELDEF.DB with count
// labels, reached through the alias HLVDB of a configuration file that TABLEDB_CONFIG points at.
class BenchTable {
public:
    explicit BenchTable(int count);
    QString Directory() const { return dir_.path(); }

    // The name of the label numbered number; the table holds the even numbers, so that an odd
    // one is free for a new label anywhere in the key order.
    static QString LabelName(int number);

private:
    QTemporaryDir dir_;
};

double Milliseconds(const std::function<void()>& step);
double Median(std::vector<double> times);

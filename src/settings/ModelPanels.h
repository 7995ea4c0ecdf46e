#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One row of the model panel table: the panels a gateway model shows, top to bottom.
struct ModelPanelRow {
    QString model;
    QStringList panels;
};

// The family's 18 rows, Q409 to Q426.
const std::vector<ModelPanelRow>& Model_Panels();
// The panels of a model; empty for a model that is not in the table.
QStringList Panels_Of_Model(const QString& model);

// The numbered caption of the panel at position (0-based) with its caption text: "1. Ethernet
// Connection"; a panel with a fixed caption keeps it whole.
QString Numbered_Caption(int position, const QString& captionText);

#pragma once
#include "common/DialogFrame.h"
#include "common/ParGenFile.h"
#include "settings/FormValues.h"
#include "settings/PanelDecl.h"

#include <QStringList>
#include <vector>

class QScrollArea;
class PanelSet;

// The communication-settings dialog ("Set Communication"): one collapsible panel per protocol of
// the context's gateway model, loaded from the project's "ParGen.xml" each time it is shown,
// checked and written back on OK. Created once at start-up; the main window shows it with
// Show_Modal while a project is open.
class TFParGen : public DialogFrame {
    Q_OBJECT
public:
    explicit TFParGen(AppContext& ctx, QWidget* parent = nullptr);
    ~TFParGen() override;

    // The "Set Communication" step: shows the dialog modally; the dialog writes its file itself.
    int Show_Modal();

    void Set_Lang() override;
    // Applies the model's row: shows, stacks, numbers the panels and sets their tab order.
    void Order_TAB_Panels();
    // Re-lays the model's panels out from their current values.
    void Move_GroupBoxs();
    // Checks the model's panels; shows the first failure and returns false.
    bool Controllo_Dati();

    // LoRaWAN panel helpers.
    void Change_LoRa_DataRate();
    int Find_Max_PayLoad() const;
    void Set_Max_Payload_Size();

    bool Is_Change() const { return Is_Change_; }
    // The model's panels, top to bottom.
    const std::vector<const PanelDecl*>& Model_Panels() const { return panels_; }
    FormValues Values() const;
    PanelSet& Panels() const { return *set_; }
    QScrollArea* CPG = nullptr;

    // The show handler: loads the file (or the defaults), clears the change mark, re-lays out.
    void FormShow() override;

protected:
    void Btn_OKClick() override;
    void Btn_CancelClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void On_Change(QObject* sender);
    void On_Click(QObject* sender);
    void KeyPress_Dot(QWidget* edit);

    PanelSet* set_ = nullptr;
    std::vector<const PanelDecl*> panels_;
    bool Is_Change_ = false;
    bool unreadable_ = false;  // the file could not be read at show: OK keeps it aside first
    // The file as read at show: OK carries over the keys the panels do not write, and asks
    // before it drops the other parts that they do not show (told at show).
    ParGenValues read_;
    int unreadParts_ = 0;
};

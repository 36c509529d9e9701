// The configuration page of the device import engine: the name of the file on the device and whether
// its first line holds the column titles. Leaving the page looks for the file on the device and loads
// it, so that the host sees its columns at once. (The class names of the two device pages are
// crossed: this one serves the import engine.)
#pragma once

#include "engine/ce/CeEngine.h"
#include "engine/text/forms/CustomConfig.h"
#include "ui/standard/CheckBox.h"
#include "ui/standard/Edit.h"
#include "ui/standard/Label.h"
#include "ui/standard/Panel.h"

class TCeTxtExpConfig : public TCustomConfig {
public:
    TCeTxtExpConfig();
    ~TCeTxtExpConfig() override;

    // Binds the form to the engine it configures and shows that engine's settings.
    void SetEngine(TCeTxtImPort& engine);

    bool Init(HWND parent, int32_t mode) override;
    bool CheckSucceed() override;
    void Update() override;
    // The engine being configured: the check loads the device file into it, so its columns are the
    // ones the host is to map.
    Ref<ITransEngine> GetEngine() override;
    void ShowPage(int32_t page) override;

    TPanel* Panel;
    TLabel* Label;
    TEdit* fileNameEdit;
    TCheckBox* cbHasTitle;

private:
    // True when the device file can be opened for reading; a device that refuses the session is
    // told to the host.
    bool ProbeDeviceFile(StringView name);
    Ref<TCeTxtImPort> FEngine; // counted, so that a host that finalises the engine first leaves no dangling form
};

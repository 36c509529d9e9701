// Creates the card importer control by late binding, as a script host does, pushes the sample texts of
// examples/cards (the folder is the first argument) and asks for what the pushed card gives.
// Prints OK as its last line when every result is as expected.
//     cscript cards.js CARDS_FOLDER
var fso = new ActiveXObject("Scripting.FileSystemObject");
var folder = WScript.Arguments(0);
var failures = 0;

function expect(what, actual, wanted) {
    if (actual !== wanted) {
        WScript.Echo("FAIL " + what + ": got [" + actual + "], wanted [" + wanted + "]");
        ++failures;
    }
}

// The sample files are in the system's code page, which the script host reads as it stands.
function sample(name) {
    var file = fso.OpenTextFile(folder + "\\" + name, 1, false, 0);
    var text = file.ReadAll();
    file.Close();
    return text;
}

var view = new ActiveXObject("Vanteron.VanteronView");
expect("DoSetStructure", view.DoSetStructure(sample("structure.csv")), "");
expect("DoSetBasedata", view.DoSetBasedata(sample("basedata.csv")), "");
expect("DoSetSysParams", view.DoSetSysParams(sample("sysparams.csv")), "");
expect("DoSetTemplateSets", view.DoSetTemplateSets(sample("templates.csv")), "");
expect("DoSetInstruction", view.DoSetInstruction(sample("program.csv")), "");
// The orders of the structure: with no rows an empty name gives the order of every field.
expect("DoSetColumnOrder empty", view.DoSetColumnOrder(""), "\u5168\u90E8");
expect("DoSetColumnOrder named", view.DoSetColumnOrder("\u901A\u7528\u8BBE\u5907"), "\u901A\u7528\u8BBE\u5907");
expect("DoVerify", view.DoVerify(""), "0");
expect("DoImport", view.DoImport(0), "");
expect("DoDelete", view.DoDelete(5), "0");
expect("Caption", view.Caption, "VanteronView");
view.Caption = "\u5361\u7247";
expect("Caption put", view.Caption, "\u5361\u7247");
expect("KeyPreview", view.KeyPreview, false);
view = null;
CollectGarbage();
WScript.Echo(failures === 0 ? "OK" : failures + " failures");

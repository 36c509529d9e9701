// Moves an asset list through the transfer server: ReadData reads the GBK text file assets.txt beside
// this script through a filter and formulas, and WriteData writes the records it gave into a new GBK
// file, "|"-separated, in the folder named by the first argument (the script's folder by default).
// Chinese text is written as \u escapes, so that the file stays ASCII whatever code page reads it.
// Prints OK as its last line when the results are as expected.
//     cscript transfer.js [output folder]
var fso = new ActiveXObject("Scripting.FileSystemObject");
var here = fso.GetParentFolderName(WScript.ScriptFullName);
var out = WScript.Arguments.length > 0 ? WScript.Arguments(0) : here;
var FS = String.fromCharCode(3, 29), RS = String.fromCharCode(3, 30);
var failures = 0;

function expect(what, actual, wanted) {
    if (actual !== wanted) {
        WScript.Echo("FAIL " + what + ": got [" + actual + "], wanted [" + wanted + "]");
        ++failures;
    }
}

// One record of an option string; a value that holds "=", ";" or a blank goes in braces.
function option(key, value) {
    if (/[=; ]/.test(value)) value = "{\r\n\t" + value + "}";
    return key + "=" + value + ";\r\n";
}
function options(records) {
    var text = "";
    for (var i = 0; i < records.length; i += 2) text += option(records[i], records[i + 1]);
    return text;
}

var TEXT_ENGINE = "\u6587\u672C\u6587\u4EF6"; // text file engine
var MEMORY_ENGINE = "Qor\u76D8\u70B9";        // in-memory engine
var HOST = "\u8D4B\u503C\u516C\u5F0F";        // mapping script host
var FIELDS = "\u6570\u636E\u5217=\u7F16\u53F7,\u540D\u79F0,\u6570\u91CF"; // field list: number, name, quantity

var trans = new ActiveXObject("Transport.DataTrans");

// Read: skip the title row, keep the assets with a quantity, trim the names and double the quantities.
var readConfig = options([
    "\u5BFC\u5165\u5F15\u64CE\u540D\u79F0", TEXT_ENGINE, // import engine name
    "\u5BFC\u5165\u5F15\u64CE\u914D\u7F6E", options([    // import engine options
        "\u6587\u4EF6\u540D", here + "\\assets.txt",     // file name
        "\u5217\u5206\u9694\u7B26", "\u9017\u53F7",      // column separator: comma
        "\u8DF3\u8FC7\u884C\u6570", "1"]),               // rows to skip
    "\u5BFC\u51FA\u5F15\u64CE\u540D\u79F0", MEMORY_ENGINE, // export engine name
    "\u5BFC\u51FA\u5F15\u64CE\u914D\u7F6E", FIELDS,        // export engine options
    "\u811A\u672C\u89E3\u91CA\u5668", HOST,                // script host
    "\u4F20\u8F93\u811A\u672C",                            // mapping script
    "Filter=VAL(Import(2)) > 0\r\n\tExport(0)=Import(0)\r\n\tExport(1)=Trim(Import(1))\r\n\t" +
        "Export(2)=VAL(Import(2)) * 2"]);
var records = trans.ReadData(readConfig);
// A001 with its name trimmed and 10, A003 with 6
expect("ReadData", records, "A001" + FS + "\u529E\u516C\u684C" + FS + "10" + RS +
                            "A003" + FS + "\u6771\u829D\u7B14\u8BB0\u672C" + FS + "6");

// Write: the caller's first record is a title and is passed over; every quantity grows by one.
var target = out + "\\inventory.txt";
var writeConfig = options([
    "\u5BFC\u51FA\u5F15\u64CE\u540D\u79F0", TEXT_ENGINE,                 // export engine name
    "\u5BFC\u51FA\u5F15\u64CE\u914D\u7F6E", options([                    // export engine options
        "\u6587\u4EF6\u540D", target,                                    // file name
        "\u5217\u5206\u9694\u7B26", "\u7AD6\u7EBF",                      // column separator: bar
        "\u5BFC\u51FA\u5217\u540D", "\u662F",                            // write the titles: yes
        "\u6570\u636E\u5217", "\u7F16\u53F7,\u540D\u79F0,\u6570\u91CF"]), // field list
    "\u811A\u672C\u89E3\u91CA\u5668", HOST,
    "\u4F20\u8F93\u811A\u672C", "Export(0)=Import(0)\r\n\tExport(1)=Import(1)\r\n\tExport(2)=VAL(Import(2)) + 1"]);
expect("WriteData", trans.WriteData(writeConfig, "title" + RS + records), true);

var written = fso.OpenTextFile(target, 1).ReadAll(); // the system code page: GBK
expect("written file", written, "\u7F16\u53F7|\u540D\u79F0|\u6570\u91CF\r\n" + "A001|\u529E\u516C\u684C|11\r\n" +
                                "A003|\u6771\u829D\u7B14\u8BB0\u672C|7");

trans = null;
CollectGarbage();
if (failures === 0) WScript.Echo("OK");
WScript.Quit(failures);

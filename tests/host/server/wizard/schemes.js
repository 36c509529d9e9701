// A script client of the transfer server: it runs a stored scheme through BuildConfigAndReadData
// (a user confirms the scheme page) and reads the JSON answer as a script reads such a text. It
// writes what it found to a Unicode file, one finding a line.
//     cscript schemes.js SCHEMEFILE OUTFILE
// SCHEMEFILE holds the escaped scheme text in UTF-16.
var fso = new ActiveXObject("Scripting.FileSystemObject");
var schemes = fso.OpenTextFile(WScript.Arguments(0), 1, false, -1).ReadAll();
var out = fso.CreateTextFile(WScript.Arguments(1), true, true);
var FS = String.fromCharCode(3, 29), RS = String.fromCharCode(3, 30);

var trans = new ActiveXObject("Transport.DataTrans");
var FIELDS = "\u6570\u636E\u5217=\u7F16\u53F7,\u540D\u79F0,\u6570\u91CF"; // field list: number, name, quantity
var text = trans.BuildConfigAndReadData(schemes, FIELDS);
var result = eval("(" + text + ")");
out.WriteLine("IsSuccess=" + result.IsSuccess);
out.WriteLine("data=" + result.data.split(RS).join(";").split(FS).join("|"));
out.WriteLine("scheme=" + (result.scheme === schemes ? "same" : "changed"));
out.Close();
trans = null;
CollectGarbage();
WScript.Echo("OK");

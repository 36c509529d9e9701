// Drives the test library from a script: creation by ProgID, Chinese text both ways, a property, and
// an error raised inside the object. Chinese text is written as \u escapes, so that the file stays
// ASCII whatever code page reads it. Prints OK as its last line when every check holds.
var failures = 0;

function expect(what, actual, wanted) {
    if (actual !== wanted) {
        WScript.Echo("FAIL " + what + ": got [" + actual + "], wanted [" + wanted + "]");
        ++failures;
    }
}

var echo = new ActiveXObject("ComTest.Echo");
// 你好，资产！ and, after the greeting becomes 欢迎，, 欢迎，盘点！
expect("Greet", echo.Greet("\u8D44\u4EA7"), "\u4F60\u597D\uFF0C\u8D44\u4EA7\uFF01");
expect("Greeting", echo.Greeting, "\u4F60\u597D\uFF0C");
echo.Greeting = "\u6B22\u8FCE\uFF0C";
expect("Greet after put", echo.Greet("\u76D8\u70B9"), "\u6B22\u8FCE\uFF0C\u76D8\u70B9\uFF01");
expect("Length", echo.Length("\u8D44\u4EA7\u7F16\u53F7"), 4);

// 资产编号〖A-01〗无效
var raised = false;
try {
    echo.Check("A-01");
} catch (e) {
    raised = true;
    expect("Check number", (e.number >>> 0).toString(16), "80004005");
    expect("Check description", e.description, "\u8D44\u4EA7\u7F16\u53F7\u3016A-01\u3017\u65E0\u6548");
}
expect("Check raised", raised, true);

// The second class is served by the same object, here through its versioned ProgID.
var control = new ActiveXObject("ComTest.EchoControl.1");
expect("Control greeting", control.Greet("x"), "\u4F60\u597D\uFF0Cx\uFF01");

echo = null;
control = null;
CollectGarbage();
if (failures === 0) WScript.Echo("OK");
WScript.Quit(failures);

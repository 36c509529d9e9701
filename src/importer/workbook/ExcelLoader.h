// Turns the first sheet of a legacy workbook, through the template named like the file, into rows for the
// card import: a first line of titles, then one line per data row of the sheet.
#pragma once

#include <memory>

#include "importer/model/CSVHelper.h"
#include "importer/workbook/XlsTemplateSet.h"
#include "runtime/Variant.h"

// The helper is built column by column, so that a cell with a line break stays one row and a title or a
// cell with a comma or a quote stays one column, and stands on its first line. Raises when no template
// is named like the file (its name without folder and extension, without regard to case), when the
// workbook cannot be read, or when a template column is no column number of the sheet; nothing is built
// then.
std::unique_ptr<TCSVHelper> LoadExcelFile(const TXlsTemplateSets& templates, StringView AExcelFile);

// The text of a cell value: empty for null, whole numbers without a point, dates in the user's short
// date form (a time of day only when there is one), booleans as "是" and "否", texts as they stand.
String FieldText(const TVariant& value);

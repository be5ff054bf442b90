/*
 * Looks a class id up in kClassTable; the first matching row constructs, otherwise null.
 */
#include "framework/ComponentByClassId.h"

#include "module/ClassTable.h"

TBasicUnknown* CreateComponentByClassId(const TMCGUID& classId)
{
  for (const ClassTableRow& row : kClassTable)
    if (classId == row.classId)
      return row.construct();
  return nullptr;
}

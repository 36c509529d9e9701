// Start-up of the grid's undo actions: after InstallGridUndo every grid document records its changes.
#pragma once

void InstallGridUndo();

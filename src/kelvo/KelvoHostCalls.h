// The host calls of the bridges product's puzzle activity (com/zentoria/kelvo/KelPuzzleActivity),
// beside the generic activity's calls of generic/host. Each logs and does nothing when the host
// lacks the method or it throws.
#pragma once

// Tells the host every island has its bridges but they do not all form one group.
void alertNotAllIslandsConnectedJNI();

#pragma once

class Soldier;

// Marks every enemy the soldier sees in the cells around it as seen (and known) by its side.
void MarkEnemiesInSight(Soldier& soldier);

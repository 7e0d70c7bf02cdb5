#pragma once

#include "frontend/menu/CMenu.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The options: five menus shown one at a time as pages (main, game, graphics, sound, controls),
// from which the player changes the settings record. Each change is applied at once; a page change
// runs the old page's closing animation, then the new page's opening one.
class COptionsMenu {
public:
    enum Page { MainPage, GamePage, GraphicsPage, SoundPage, ControlsPage, PageCount };

    // Loads the pages' layout files (a file that does not load leaves its page empty) and shows the
    // settings in the value widgets. Nothing is opened yet.
    COptionsMenu();
    // The same from other layout files, in page order.
    explicit COptionsMenu(const std::array<std::string, PageCount>& layoutPaths);
    ~COptionsMenu();
    COptionsMenu(const COptionsMenu&) = delete;
    COptionsMenu& operator=(const COptionsMenu&) = delete;

    // Opens the main page.
    void Open();
    void Update(float dt);
    void Draw();
    // What the current page's Back button does: a page goes back to the main page, the main page
    // finishes the options. Nothing while the page is already closing.
    void Back();
    // The player left from the main page and its menu has closed.
    bool IsFinished() const;

    CMenu& Menu(Page page) const { return *menus[page]; }
    Page CurrentPage() const { return currentPage; }

    static const std::array<std::string, PageCount>& GameLayoutPaths();

private:
    void UpdateMainPage(float dt);
    void UpdateGamePage(float dt);
    void UpdateGraphicsPage(float dt);
    void UpdateSoundPage(float dt);
    void UpdateControlsPage(float dt);
    // Closes the current page; when its menu has closed the target opens.
    void LeaveFor(Page target);
    // A value widget's new value goes to its settings word and is applied, only when it changed: a
    // slider reports itself in every frame of a drag.
    void StoreValue(int id, uint32_t& word);

    std::array<std::unique_ptr<CMenu>, PageCount> menus;
    Page currentPage = MainPage;
    Page nextPage = MainPage;
    bool finished = false;
    int shownChoice = 0;  // the graphics page's choice that stores nothing
};

// The path search as first designed: open and closed sets as plain lists searched linearly,
// the best open node the first of the lowest total cost in list order. The tests compare the
// heap-based search with it node for node; the benchmark measures against it. Costs are 32-bit
// here too, so both answer the same on any grid.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FB_ByteGrid.h"
#include "FB_Waypoints.h"
#include "FB_World.h"

// Finds a path over 64-pixel cells with a list-based A* search and writes cell centres into the
// waypoint list. Each cell has one node that knows its column and row. findPath maps both points
// to cells, then grows an open list from the start: each round it takes the first node of least
// total cost, closes it and scores its eight neighbours against the collision grid. The open list,
// the closed list and the goal cell are members reused by every call.
class PlainPathSearch {
public:
    PlainPathSearch(int32_t columns, int32_t rows) : m_columns(columns), m_rows(rows), m_nodes(columns * rows)
    {
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                m_nodes[c + r * columns].column = c;
                m_nodes[c + r * columns].row = r;
            }
    }

    bool findPath(FB_Waypoints& w, double x1, double y1, double x2, double y2)
    {
        w.clear();
        int32_t sc, sr;
        cellOf(x1, y1, sc, sr);
        cellOf(x2, y2, m_goalC, m_goalR);
        Node* start = at(sc, sr);
        Node* goal = at(m_goalC, m_goalR);
        if (start == goal) {
            w.add((sc + 0.5) * 64, (sr + 0.5) * 64);
            return true;
        }
        m_open.clear();
        m_closed.clear();
        // Only the start is reset here; any other node gets its parent and costs when first
        // pushed, and the list checks keep older values from being read.
        start->g = start->h = start->f = 0;
        start->parent = nullptr;
        m_open.push_back(start);
        static const int32_t dc[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
        static const int32_t dr[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
        while (!m_open.empty()) {
            size_t best = 0;
            // Strict less-than keeps the earliest of equal costs, the list-order tie-break the
            // heap search is compared against.
            for (size_t i = 1; i < m_open.size(); ++i)
                if (m_open[i]->f < m_open[best]->f)
                    best = i;
            Node* cur = m_open[best];
            m_open.erase(m_open.begin() + static_cast<long>(best));
            m_closed.push_back(cur);
            for (int32_t i = 0; i < 8; ++i) {
                const int32_t c = cur->column + dc[i], r = cur->row + dr[i];
                if (c < 0 || r < 0 || c >= m_columns || r >= m_rows || !free(c, r))
                    continue;
                Node* n = at(c, r);
                if (contains(m_closed, n))
                    continue;
                if (contains(m_open, n)) {
                    // Diagonal and straight steps both cost 10.
                    if (cur->g + 10 < n->g) {
                        n->parent = cur;
                        n->g = cur->g + 10;
                        n->f = n->g + n->h;
                    }
                    continue;
                }
                n->parent = cur;
                n->g = cur->g + 10;
                // Manhattan distance times 10: a neighbour at (2, 3) with the goal at (5, 7) gets
                // h = 70.
                n->h = 10 * (std::abs(c - m_goalC) + std::abs(r - m_goalR));
                n->f = n->g + n->h;
                m_open.push_back(n);
                // The search ends when the goal is first reached from a neighbour, before it is
                // taken from the open list.
                if (n == goal) {
                    // Parents run from the goal back to the start, so the waypoints are added in
                    // that order.
                    for (Node* p = n; p; p = p->parent)
                        w.add((p->column + 0.5) * 64, (p->row + 0.5) * 64);
                    return true;
                }
            }
        }
        return false;
    }

private:
    struct Node {
        int32_t column = 0, row = 0, g = 0, h = 0, f = 0;
        Node* parent = nullptr;
    };
    Node* at(int32_t c, int32_t r) { return &m_nodes[c + r * m_columns]; }
    static bool contains(const std::vector<Node*>& list, Node* n)
    {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
    static bool free(int32_t c, int32_t r)
    {
        const FB_ByteGrid* g = FB_World::getCollisionGrid();
        // Cells beyond the collision grid's size count as blocked.
        return c < g->columns && r < g->rows && g->get(c, r) == 0;
    }
    void cellOf(double x, double y, int32_t& c, int32_t& r) const
    {
        // Truncating division then clamping: x = -10 gives column 0, and x past the grid gives the
        // last column.
        c = std::min(std::max(static_cast<int32_t>(x) / 64, 0), m_columns - 1);
        r = std::min(std::max(static_cast<int32_t>(y) / 64, 0), m_rows - 1);
    }

    int32_t m_columns, m_rows;
    std::vector<Node> m_nodes;
    std::vector<Node*> m_open, m_closed;
    int32_t m_goalC = 0, m_goalR = 0;
};

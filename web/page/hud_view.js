// The HUD and the menus as HTML controls, built from the scene's shown UI
// objects and kept in step with each snapshot: an element per object id,
// changed only where the snapshot differs, so that a control in use is not
// rebuilt under the mouse. Objects are captioned with their own text, or
// else with the words a player reads for them; a figure (a count, a time)
// says what it counts.

import { isFigure, labelOf } from './labels.js';

// What a UI object is shown as.
export function kindOf(node) {
  if (node.button) return 'button';
  if (node.slider) return node.role === 'bar' ? 'bar' : 'slider';
  if (node.dropdown) return 'dropdown';
  if (node.panel) return 'panel';
  if (node.children) return 'group';
  if (node.text !== undefined) return 'label';
  return 'image'; // an object without controls stands for a picture: its name is shown
}

const TAGS = { button: 'button', slider: 'label', bar: 'div', dropdown: 'label', panel: 'div', group: 'div', label: 'span', image: 'span' };

export class HudView {
  constructor(root, { press, slide, choose, inspect }) {
    this.root = root;
    this.actions = { press, slide, choose, inspect };
    this.elements = new Map(); // id -> element
  }

  show(trees) {
    const seen = new Set();
    this.place(this.root, trees, seen);
    for (const [id, element] of this.elements)
      if (!seen.has(id)) {
        element.remove();
        this.elements.delete(id);
      }
  }

  // Puts the nodes' elements into `container`, in order.
  place(container, nodes, seen) {
    let at = 0;
    for (const node of nodes) {
      seen.add(node.id);
      const element = this.update(node);
      if (container.children[at] !== element) container.insertBefore(element, container.children[at] ?? null);
      at++;
      this.place(element.querySelector(':scope > .children'), node.children ?? [], seen);
    }
    while (container.children.length > at) container.children[at].remove();
  }

  update(node) {
    const kind = kindOf(node);
    let element = this.elements.get(node.id);
    if (!element || element.dataset.kind !== kind) {
      element?.remove();
      element = this.make(node, kind);
      this.elements.set(node.id, element);
    }
    element.className = `node ${kind}${node.role ? ` role-${node.role}` : ''}`;
    if (node.role) element.dataset.role = node.role;
    const caption = element.querySelector(':scope > .caption');
    let text = node.text !== undefined && node.text !== '' ? node.text : labelOf(node.name);
    if (isFigure(node)) text = `${labelOf(node.name)}: ${node.text}`;
    if (kind === 'bar') text = `${labelOf(node.name)} ${Math.round(node.slider.value)}`;
    if (caption && caption.textContent !== text) caption.textContent = text;
    if (kind === 'button') {
      this.showPurchase(element, node.buy);
      const locked = !node.button.interactable;
      element.classList.toggle('locked', locked);
      element.setAttribute('aria-disabled', String(locked));
    } else if (kind === 'slider') {
      const input = element.querySelector('input');
      Object.assign(input, { min: node.slider.min, max: node.slider.max, step: (node.slider.max - node.slider.min) / 100 || 0.01 });
      if (document.activeElement !== input) input.value = node.slider.value;
    } else if (kind === 'bar') {
      const meter = element.querySelector('progress');
      meter.max = node.slider.max - node.slider.min || 1;
      meter.value = node.slider.value - node.slider.min;
      element.title = `${node.name}: ${Math.round(node.slider.value)}`;
    } else if (kind === 'dropdown') {
      const select = element.querySelector('select');
      const options = node.dropdown.options.join('\n');
      if (select.dataset.options !== options) {
        select.replaceChildren(...node.dropdown.options.map((o, i) => new Option(o, i)));
        select.dataset.options = options;
      }
      if (document.activeElement !== select) select.value = node.dropdown.value;
    }
    return element;
  }

  // A shop button's price in coins, and what the player already has of it.
  showPurchase(element, buy) {
    let goods = element.querySelector(':scope > .goods');
    if (!buy) return goods?.remove();
    if (!goods) {
      goods = document.createElement('span');
      goods.className = 'goods';
      goods.innerHTML = '<span class="price"></span><span class="owned"></span>';
      element.querySelector(':scope > .caption').after(goods);
    }
    const price = `${buy.price} coins`;
    const owned = buy.owned === undefined ? '' : `You have ${buy.owned}`;
    if (goods.firstChild.textContent !== price) goods.firstChild.textContent = price;
    if (goods.lastChild.textContent !== owned) goods.lastChild.textContent = owned;
  }

  make(node, kind) {
    const element = document.createElement(TAGS[kind]);
    element.dataset.id = node.id;
    element.dataset.name = node.name;
    element.dataset.kind = kind;
    const caption = document.createElement('span');
    caption.className = 'caption';
    element.append(caption);
    // Every control's listener hears an Alt-click on its way down (capture);
    // only the control under the pointer takes it, not the HUD's root, and
    // it inspects the control without pressing it.
    element.addEventListener('click', (e) => {
      if (!e.altKey || e.target.closest('.node') !== element) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      this.actions.inspect(node.id);
    }, true);
    if (kind === 'button') {
      element.type = 'button';
      element.addEventListener('click', (e) => {
        e.stopPropagation();
        this.actions.press(node.id);
      });
    } else if (kind === 'slider') {
      const input = document.createElement('input');
      input.type = 'range';
      input.addEventListener('change', () => this.actions.slide(node.id, Number(input.value)));
      element.append(input);
    } else if (kind === 'bar') {
      element.append(document.createElement('progress'));
    } else if (kind === 'dropdown') {
      const select = document.createElement('select');
      select.addEventListener('change', () => this.actions.choose(node.id, Number(select.value)));
      element.append(select);
    }
    const children = document.createElement('div');
    children.className = 'children';
    element.append(children);
    return element;
  }
}
